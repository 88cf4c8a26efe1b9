#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/services/LocalAccountClient.h"
#include "platform/services/ServiceTestSupport.h"

namespace bc {
namespace {

using test::drainUntil;

constexpr const char* kEmail = "angler@example.com";
constexpr const char* kPassword = "sea-bream-42";

class AccountTest : public testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  static AccountResult wait(const std::function<void(AccountClient::Completion)>& start) {
    std::optional<AccountResult> result;
    start([&result](const AccountResult& r) { result = r; });
    if (!drainUntil([&result] { return result.has_value(); })) ADD_FAILURE() << "the operation never completed";
    return result.value_or(AccountResult{});
  }
  static AccountResult createUser(AccountClient& client, const std::string& email, const std::string& password) {
    return wait([&](AccountClient::Completion done) { client.createUser(email, password, std::move(done)); });
  }
  static AccountResult signIn(AccountClient& client, const std::string& email, const std::string& password) {
    return wait([&](AccountClient::Completion done) { client.signIn(email, password, std::move(done)); });
  }
  std::string storedHash() const {
    sqlite3* db = nullptr;
    std::string hash;
    if (sqlite3_open_v2((folder / "accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(db, "SELECT password_hash FROM users", -1, &stmt, nullptr);
      if (sqlite3_step(stmt) == SQLITE_ROW) hash = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return hash;
  }

  test::TempFolder folder;
};

TEST_F(AccountTest, SignUpSignsTheNewUserInAndTellsTheListeners) {
  LocalAccountClient client(folder.path());
  int changes = 0;
  std::optional<AccountUser> seenByListener;
  client.addStateListener([&] {
    ++changes;
    seenByListener = client.currentUser();
  });
  EXPECT_FALSE(client.currentUser());

  const AccountResult created = createUser(client, kEmail, kPassword);
  ASSERT_EQ(created.outcome, AccountOutcome::Succeeded) << created.error;
  EXPECT_EQ(created.user.email, kEmail);
  EXPECT_EQ(created.user.displayName, "");
  EXPECT_EQ(created.user.id.size(), 32u);
  EXPECT_EQ(client.currentUser(), created.user);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seenByListener, created.user);

  const AccountResult again = createUser(client, "Angler@Example.com", "another-password");
  EXPECT_EQ(again.outcome, AccountOutcome::Failed);
  EXPECT_EQ(again.error, "an account with this e-mail address already exists");
}

TEST_F(AccountTest, SignInChecksThePasswordAndSaysTheSameForAnUnknownEmail) {
  LocalAccountClient client(folder.path());
  const AccountResult created = createUser(client, kEmail, kPassword);
  ASSERT_EQ(created.outcome, AccountOutcome::Succeeded) << created.error;
  client.signOut();
  EXPECT_FALSE(client.currentUser());

  const AccountResult wrongPassword = signIn(client, kEmail, "sea-bream-43");
  const AccountResult unknownEmail = signIn(client, "nobody@example.com", kPassword);
  EXPECT_EQ(wrongPassword.outcome, AccountOutcome::Failed);
  EXPECT_EQ(unknownEmail.outcome, AccountOutcome::Failed);
  EXPECT_EQ(wrongPassword.error, "wrong e-mail or password");
  EXPECT_EQ(unknownEmail.error, wrongPassword.error);
  EXPECT_FALSE(client.currentUser());

  const AccountResult signedIn = signIn(client, "  ANGLER@example.com ", kPassword);
  ASSERT_EQ(signedIn.outcome, AccountOutcome::Succeeded) << signedIn.error;
  EXPECT_EQ(signedIn.user, created.user);
  EXPECT_EQ(client.currentUser(), created.user);
}

TEST_F(AccountTest, InputIsCheckedBeforeAnythingIsStored) {
  struct Case {
    const char* email;
    const char* password;
    const char* error;
  };
  const Case cases[] = {
      {"", kPassword, "enter a valid e-mail address"},
      {"angler", kPassword, "enter a valid e-mail address"},
      {"angler@example", kPassword, "enter a valid e-mail address"},
      {"@example.com", kPassword, "enter a valid e-mail address"},
      {"angler@@example.com", kPassword, "enter a valid e-mail address"},
      {"ang ler@example.com", kPassword, "enter a valid e-mail address"},
      {"angler@example..com", kPassword, "enter a valid e-mail address"},
      {kEmail, "", "the password needs at least 6 characters"},
      {kEmail, "12345", "the password needs at least 6 characters"},
      {kEmail, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "the password needs at least 6 characters"},
  };
  LocalAccountClient client(folder.path());
  for (const Case& c : cases) {
    const AccountResult result = createUser(client, c.email, c.password);
    EXPECT_EQ(result.outcome, AccountOutcome::Failed) << c.email << " / " << c.password;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
  EXPECT_FALSE(client.currentUser());
  EXPECT_EQ(storedHash(), "");
}

TEST_F(AccountTest, PasswordsAreKeptOnlyAsArgon2idHashesAndNeverLogged) {
  const std::size_t logged = Log::count();
  {
    LocalAccountClient client(folder.path());
    ASSERT_EQ(createUser(client, kEmail, kPassword).outcome, AccountOutcome::Succeeded);
    signIn(client, kEmail, "not-the-password");
  }
  const std::string hash = storedHash();
  EXPECT_TRUE(hash.starts_with("$argon2id$")) << hash;
  for (const char* name : {"accounts.db", "accounts.db-wal"})
    EXPECT_EQ(test::readText(folder / name).find(kPassword), std::string::npos) << name;
  for (std::size_t i = logged; i < Log::count(); ++i) {
    EXPECT_EQ(Log::lines()[i].find(kPassword), std::string::npos) << Log::lines()[i];
    EXPECT_EQ(Log::lines()[i].find("$argon2"), std::string::npos) << Log::lines()[i];
  }
}

TEST_F(AccountTest, TheSignedInUserIsKeptAcrossLaunchesUntilSignOut) {
  AccountUser user;
  {
    LocalAccountClient first(folder.path());
    const AccountResult created = createUser(first, kEmail, kPassword);
    ASSERT_EQ(created.outcome, AccountOutcome::Succeeded) << created.error;
    user = created.user;
  }
  {
    LocalAccountClient second(folder.path());
    EXPECT_EQ(second.currentUser(), user);
    int changes = 0;
    second.addStateListener([&changes] { ++changes; });
    second.signOut();
    EXPECT_EQ(changes, 1);
  }
  LocalAccountClient third(folder.path());
  EXPECT_FALSE(third.currentUser());
  EXPECT_EQ(signIn(third, kEmail, kPassword).user, user) << "the account itself outlives the session";
}

TEST_F(AccountTest, AnOperationStillHashingWhenTheClientGoesIsCancelled) {
  std::optional<AccountResult> result;
  {
    LocalAccountClient client(folder.path());
    client.createUser(kEmail, kPassword, [&result](const AccountResult& r) { result = r; });
  }
  ASSERT_TRUE(drainUntil([&result] { return result.has_value(); }));
  EXPECT_EQ(result->outcome, AccountOutcome::Cancelled);
}

TEST_F(AccountTest, AnUnreadableAccountsFileIsMovedAsideAndAFreshOneStarted) {
  test::writeText(folder / "accounts.db", std::string(4096, 'z'));
  LocalAccountClient client(folder.path());
  EXPECT_TRUE(Log::contains("accounts: " + (folder / "accounts.db") + " is unusable"));
  EXPECT_EQ(createUser(client, kEmail, kPassword).outcome, AccountOutcome::Succeeded);
  EXPECT_TRUE(storedHash().starts_with("$argon2id$"));
}

}  // namespace
}  // namespace bc
