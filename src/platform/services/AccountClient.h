#pragma once
// E-mail accounts: sign up, sign in, sign out, the signed-in user and a notification when that
// changes. Main thread only: completions arrive through mainThreadQueue(), and state listeners
// run on the main thread right after the change they announce.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace bc {

struct AccountUser {
  std::string id;
  std::string displayName;  // empty when the user has none
  std::string email;

  bool operator==(const AccountUser&) const = default;
};

enum class AccountOutcome { Succeeded, Cancelled, Failed };

struct AccountResult {
  AccountOutcome outcome = AccountOutcome::Failed;
  std::string error;  // for Failed: a sentence fit to show the player
  AccountUser user;   // for Succeeded
};

class AccountClient {
 public:
  using Completion = std::function<void(const AccountResult&)>;
  using StateListener = std::function<void()>;

  virtual ~AccountClient() = default;

  virtual std::optional<AccountUser> currentUser() const = 0;
  // Creates the account and signs it in.
  virtual void createUser(const std::string& email, std::string password, Completion completion) = 0;
  virtual void signIn(const std::string& email, std::string password, Completion completion) = 0;
  virtual void signOut() = 0;
  // Called after each change of the current user (after the operation's completion). Returns a
  // handle for removeStateListener.
  virtual int addStateListener(StateListener listener) = 0;
  virtual void removeStateListener(int handle) = 0;
};

// Checks shared by every account client. Each returns the error text, or empty when fine.
std::string emailShapeError(const std::string& email);
std::string newPasswordError(const std::string& password);
inline constexpr std::size_t kMinPasswordCharacters = 6;
inline constexpr std::size_t kMaxPasswordBytes = 1024;
inline constexpr std::size_t kMaxEmailBytes = 254;
inline constexpr const char* kWrongCredentials = "wrong e-mail or password";

}  // namespace bc
