#pragma once
// The desktop accounts: e-mail accounts kept in accounts.db in the data folder, with the
// signed-in user remembered across launches. Passwords are stored only as Argon2id hashes
// (libsodium), computed and checked on a worker thread because hashing takes a noticeable moment.
#include <memory>
#include <string>

#include "platform/services/AccountClient.h"
#include "platform/services/BackgroundWorker.h"

namespace bc {

class LocalAccountClient final : public AccountClient {
 public:
  explicit LocalAccountClient(const std::string& dataDir);
  // Operations still hashing complete with Cancelled, if their completions are ever run.
  ~LocalAccountClient() override;
  LocalAccountClient(const LocalAccountClient&) = delete;
  LocalAccountClient& operator=(const LocalAccountClient&) = delete;

  std::optional<AccountUser> currentUser() const override;
  void createUser(const std::string& email, std::string password, Completion completion) override;
  void signIn(const std::string& email, std::string password, Completion completion) override;
  void signOut() override;
  int addStateListener(StateListener listener) override;
  void removeStateListener(int handle) override;

 private:
  struct State;

  std::shared_ptr<State> state_;
  BackgroundWorker worker_;
};

}  // namespace bc
