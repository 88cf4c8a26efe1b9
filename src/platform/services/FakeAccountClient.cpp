/*
 * Answers each create or sign-in along one path: the input is checked at once, finish() swaps in
 * the planned override if there is one, and a queued callback runs the completion and then changes
 * the current user. Signing out and setSignedInUser() skip the queue and take effect immediately.
 * Both routes end in setCurrent(), which tells the listeners.
 */
#include "platform/services/FakeAccountClient.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

#include "platform/core/CompletionQueue.h"

namespace bc {
namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string digest(const std::string& password) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                     nullptr, 0);
  return std::string(reinterpret_cast<const char*>(hash), sizeof hash);
}

}  // namespace

FakeAccountClient::FakeAccountClient() {
  // Only picks libsodium's fastest code paths; the digest works without them.
  if (sodium_init() < 0) return;
}

void FakeAccountClient::setSignedInUser(AccountUser user) { setCurrent(std::move(user)); }

void FakeAccountClient::finish(AccountResult result, Completion completion) {
  // Used up here, so the operation after this one gets its real result again.
  if (nextOverride_) {
    result = *nextOverride_;
    nextOverride_.reset();
  }
  mainThreadQueue().post(
      [this, alive = std::weak_ptr<int>(alive_), result = std::move(result), completion = std::move(completion)] {
        // The completion may destroy the client, so alive is tested after it returns and not
        // before; the captured result stays valid either way.
        if (completion) completion(result);
        if (!alive.expired() && result.outcome == AccountOutcome::Succeeded) setCurrent(result.user);
      });
}

void FakeAccountClient::createUser(const std::string& email, std::string password, Completion completion) {
  std::string error = emailShapeError(email);
  if (error.empty()) error = newPasswordError(password);
  // Keys are lower-cased, so addresses differing only in case are one account, while the stored
  // user keeps the spelling given.
  if (error.empty() && accounts_.count(lowered(email))) error = "an account with this e-mail address already exists";
  if (!error.empty()) {
    finish({AccountOutcome::Failed, error, {}}, std::move(completion));
    return;
  }
  Account account{{"user-" + std::to_string(nextUserNumber_++), "", email}, digest(password)};
  const AccountUser user = account.user;
  // Stored before the completion runs, so a second create for the same address fails even while
  // the first is still queued. A pending override means failure or cancellation, so no account is
  // kept.
  if (!nextOverride_) accounts_.emplace(lowered(email), std::move(account));
  finish({AccountOutcome::Succeeded, {}, user}, std::move(completion));
}

void FakeAccountClient::signIn(const std::string& email, std::string password, Completion completion) {
  std::string error = emailShapeError(email);
  if (!error.empty()) {
    finish({AccountOutcome::Failed, error, {}}, std::move(completion));
    return;
  }
  auto it = accounts_.find(lowered(email));
  if (it == accounts_.end() || it->second.passwordDigest != digest(password)) {
    finish({AccountOutcome::Failed, kWrongCredentials, {}}, std::move(completion));
    return;
  }
  finish({AccountOutcome::Succeeded, {}, it->second.user}, std::move(completion));
}

void FakeAccountClient::signOut() { setCurrent(std::nullopt); }

void FakeAccountClient::setCurrent(std::optional<AccountUser> user) {
  // Setting the same user again notifies nobody.
  if (current_ == user) return;
  current_ = std::move(user);
  // A listener may add or remove listeners, which would invalidate a loop over the live vector.
  // One removed during the round is still called in it.
  const auto snapshot = listeners_;
  for (const auto& [handle, listener] : snapshot)
    if (listener) listener();
}

int FakeAccountClient::addStateListener(StateListener listener) {
  const int handle = nextHandle_++;
  listeners_.emplace_back(handle, std::move(listener));
  return handle;
}

void FakeAccountClient::removeStateListener(int handle) {
  std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace bc
