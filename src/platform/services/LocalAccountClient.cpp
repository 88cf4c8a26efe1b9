/*
 * Keeps e-mail accounts in a database and does the slow password hashing on a worker thread.
 * createUser() and signIn() check their input and read the database first, hand only the hashing
 * to the worker, then finish in a job on the main-thread queue, which touches the database again
 * and calls the completion. State has no lock, so its contents belong to the main thread; jobs
 * share its ownership and look at `alive` before they use it. A success calls the completion first
 * and the state listeners after it.
 */
#include "platform/services/LocalAccountClient.h"

#include <sodium.h>

#include <utility>
#include <vector>

#include "platform/core/CompletionQueue.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceDatabase.h"

namespace bc {
namespace {

constexpr const char* kFileName = "accounts.db";
// The e-mail is unique without regard to letter case; the session row is the one signed-in user.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users ("
    " id TEXT PRIMARY KEY NOT NULL, email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " display_name TEXT NOT NULL DEFAULT '', password_hash TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS session ("
    " slot INTEGER PRIMARY KEY CHECK (slot = 1), user_id TEXT NOT NULL)";
constexpr const char* kUnavailable = "accounts are not available on this computer";
constexpr const char* kExists = "an account with this e-mail address already exists";
constexpr const char* kNotSaved = "the account could not be saved; please try again";

// sodium_init() returns 1 when the library was already started, so only a negative value is a
// failure. The static keeps the first answer for the whole run.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

// 16 random bytes become 32 hex digits, and the buffer has one more place for the closing zero.
std::string newUserId() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

// Empty when hashing failed (it needs 64 MiB).
std::string hashPassword(const std::string& password) {
  char hash[crypto_pwhash_STRBYTES];
  // The resulting text carries its own salt and cost settings, so the single password_hash column
  // is enough to verify against later.
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return hash;
}

// A sign-in for an unknown e-mail checks against this, so that it takes as long as one with a
// wrong password and the two cannot be told apart. Worker thread only.
const std::string& decoyHash() {
  static const std::string hash = [] {
    unsigned char noise[32];
    randombytes_buf(noise, sizeof noise);
    return hashPassword(std::string(reinterpret_cast<const char*>(noise), sizeof noise));
  }();
  return hash;
}

// clear() alone would leave the characters in memory, and a plain memset may be optimized away;
// sodium_memzero is not.
void wipe(std::string& secret) {
  sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

AccountResult failure(std::string error) { return {AccountOutcome::Failed, std::move(error), {}}; }

}  // namespace

struct LocalAccountClient::State {
  std::unique_ptr<ServiceDatabase> db;
  std::optional<AccountUser> current;
  std::vector<std::pair<int, StateListener>> listeners;
  int nextHandle = 1;
  bool alive = true;

  struct StoredUser {
    AccountUser user;
    std::string passwordHash;
  };
  std::optional<StoredUser> findByEmail(const std::string& email) const {
    SqlStatement find(*db, "SELECT id, display_name, email, password_hash FROM users WHERE email = ?1");
    find.bind(1, email);
    if (!find.nextRow()) return std::nullopt;
    return StoredUser{{find.text(0), find.text(1), find.text(2)}, find.text(3)};
  }

  // The table can hold only slot 1, so a second sign-in overwrites the row instead of adding one.
  // Callers ignore the result: a failed save does not undo the sign-in for this run.
  bool rememberSession(const std::string& userId) {
    SqlStatement save(*db,
                      "INSERT INTO session (slot, user_id) VALUES (1, ?1) "
                      "ON CONFLICT (slot) DO UPDATE SET user_id = excluded.user_id");
    save.bind(1, userId);
    if (save.run()) return true;
    logLine("accounts: cannot remember the signed-in user (" + db->lastError() + "); it is forgotten at exit");
    return false;
  }

  // An equal value returns early, so signing in again as the same user notifies nobody. `current`
  // is replaced before the loop, which lets a listener read the new user. The round works from a
  // copy of the list, so a listener added during it is first called at the next change.
  void setCurrent(std::optional<AccountUser> user) {
    if (current == user) return;
    current = std::move(user);
    // A listener may add or remove listeners while it runs.
    const auto snapshot = listeners;
    for (const auto& [handle, listener] : snapshot)
      if (listener) listener();
  }
};

LocalAccountClient::LocalAccountClient(const std::string& dataDir) : state_(std::make_shared<State>()) {
  state_->db = ServiceDatabase::open(dataDir, kFileName, kSchema, "accounts");
  if (!sodiumReady()) logLine("accounts: libsodium cannot start; sign-up and sign-in will fail");
  // The join drops a session row whose user no longer exists, and the client then starts signed
  // out.
  SqlStatement restore(*state_->db,
                       "SELECT u.id, u.display_name, u.email FROM session s JOIN users u ON u.id = s.user_id");
  if (restore.nextRow()) state_->current = AccountUser{restore.text(0), restore.text(1), restore.text(2)};
}

// Completions already in the main-thread queue hold their own reference to State; this flag makes
// them report Cancelled and leave the database alone.
LocalAccountClient::~LocalAccountClient() { state_->alive = false; }

std::optional<AccountUser> LocalAccountClient::currentUser() const { return state_->current; }

void LocalAccountClient::createUser(const std::string& email, std::string password, Completion completion) {
  // Early errors also go through the queue, so the caller never gets its completion from inside
  // createUser(). The lambda refers to `completion` and may only be used before that is moved into
  // the worker job.
  auto answer = [&completion](AccountResult result) {
    mainThreadQueue().post([completion, result = std::move(result)] {
      if (completion) completion(result);
    });
  };
  const std::string address = trimmed(email);
  std::string error = !sodiumReady() ? kUnavailable : emailShapeError(address);
  if (error.empty()) error = newPasswordError(password);
  // Looking before hashing spares the worker a costly job for an address that is already taken.
  if (error.empty() && state_->findByEmail(address)) error = kExists;
  if (!error.empty()) {
    wipe(password);
    answer(failure(std::move(error)));
    return;
  }
  worker_.post([state = state_, address, password = std::move(password),
                completion = std::move(completion)](bool cancelled) mutable {
    std::string hash = cancelled ? std::string() : hashPassword(password);
    wipe(password);
    mainThreadQueue().post([state, address, cancelled, hash = std::move(hash), completion]() mutable {
      AccountResult result;
      // Cancellation is tested first because a cancelled job also arrives with an empty hash,
      // which would otherwise count as a hashing failure.
      if (cancelled || !state->alive) {
        result.outcome = AccountOutcome::Cancelled;
      } else if (hash.empty()) {
        logLine("accounts: hashing a new password failed (out of memory?)");
        result = failure(kNotSaved);
      } else if (state->findByEmail(address)) {
        // Another sign-up for the same address finished while this one was hashing.
        result = failure(kExists);
      } else {
        AccountUser user{newUserId(), "", address};
        SqlStatement insert(*state->db,
                            "INSERT INTO users (id, email, display_name, password_hash) VALUES (?1, ?2, ?3, ?4)");
        insert.bind(1, user.id).bind(2, user.email).bind(3, user.displayName).bind(4, hash);
        if (!insert.run()) {
          logLine("accounts: cannot save a new account (" + state->db->lastError() + ")");
          result = failure(kNotSaved);
        } else {
          state->rememberSession(user.id);
          result = {AccountOutcome::Succeeded, {}, user};
        }
      }
      wipe(hash);
      // The completion runs before currentUser() changes, so it should take the new user from its
      // result.
      if (completion) completion(result);
      if (result.outcome == AccountOutcome::Succeeded) state->setCurrent(result.user);
    });
  });
}

void LocalAccountClient::signIn(const std::string& email, std::string password, Completion completion) {
  const std::string address = trimmed(email);
  std::string error = !sodiumReady() ? kUnavailable : emailShapeError(address);
  if (!error.empty()) {
    wipe(password);
    mainThreadQueue().post([completion = std::move(completion), result = failure(std::move(error))] {
      if (completion) completion(result);
    });
    return;
  }
  // The record is read here and travels with the job, which keeps the worker off the database.
  std::optional<State::StoredUser> stored = state_->findByEmail(address);
  worker_.post([state = state_, stored = std::move(stored), password = std::move(password),
                completion = std::move(completion)](bool cancelled) mutable {
    bool matches = false;
    if (!cancelled) {
      const std::string& hash = stored ? stored->passwordHash : decoyHash();
      const bool verified = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
      // A match against the decoy must not count, hence the second condition. It also guarantees
      // that `stored` is filled wherever `matches` is true below.
      matches = verified && stored.has_value();
    }
    wipe(password);
    if (stored) wipe(stored->passwordHash);
    mainThreadQueue().post([state, stored = std::move(stored), matches, cancelled, completion] {
      AccountResult result;
      if (cancelled || !state->alive) {
        result.outcome = AccountOutcome::Cancelled;
      } else if (!matches) {
        // An unknown address and a wrong password end here with the same text.
        result = failure(kWrongCredentials);
      } else {
        state->rememberSession(stored->user.id);
        result = {AccountOutcome::Succeeded, {}, stored->user};
      }
      if (completion) completion(result);
      if (result.outcome == AccountOutcome::Succeeded) state->setCurrent(result.user);
    });
  });
}

// The user in memory is cleared even when the row cannot be deleted, and listeners are told only
// if somebody was signed in.
void LocalAccountClient::signOut() {
  SqlStatement forget(*state_->db, "DELETE FROM session");
  if (!forget.run()) logLine("accounts: cannot forget the signed-in user (" + state_->db->lastError() + ")");
  state_->setCurrent(std::nullopt);
}

// Handles count up from 1 and are not reused after a removal. The listener is not called for the
// present state, only for later changes.
int LocalAccountClient::addStateListener(StateListener listener) {
  const int handle = state_->nextHandle++;
  state_->listeners.emplace_back(handle, std::move(listener));
  return handle;
}

void LocalAccountClient::removeStateListener(int handle) {
  std::erase_if(state_->listeners, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace bc
