#pragma once
// Accounts for tests: the same rules and messages as the desktop client, kept in memory and
// answered through the main-thread queue without the slow hashing. The next operation can be
// made to fail or be cancelled.
#include <map>
#include <memory>
#include <vector>

#include "platform/services/AccountClient.h"

namespace bc {

class FakeAccountClient final : public AccountClient {
 public:
  FakeAccountClient();
  // The next create or sign-in ends this way, whatever its input.
  void cancelNextOperation() { nextOverride_ = AccountResult{AccountOutcome::Cancelled, {}, {}}; }
  void failNextOperation(std::string error) {
    nextOverride_ = AccountResult{AccountOutcome::Failed, std::move(error), {}};
  }
  // Signs a user in at once, as if remembered from an earlier launch.
  void setSignedInUser(AccountUser user);

  std::optional<AccountUser> currentUser() const override { return current_; }
  void createUser(const std::string& email, std::string password, Completion completion) override;
  void signIn(const std::string& email, std::string password, Completion completion) override;
  void signOut() override;
  int addStateListener(StateListener listener) override;
  void removeStateListener(int handle) override;

 private:
  struct Account {
    AccountUser user;
    std::string passwordDigest;  // never the password itself, even in a fake
  };

  void finish(AccountResult result, Completion completion);
  void setCurrent(std::optional<AccountUser> user);

  std::map<std::string, Account> accounts_;  // by lower-case e-mail
  std::optional<AccountUser> current_;
  std::optional<AccountResult> nextOverride_;
  std::vector<std::pair<int, StateListener>> listeners_;
  int nextHandle_ = 1;
  int nextUserNumber_ = 1;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace bc
