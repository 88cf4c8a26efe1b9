/*
 * Runs the local games service client against a real database file in a temporary folder, with a
 * clock the test moves by hand. Sign-in, reports and loads answer through callbacks, so the
 * fixture's helpers drain the main-thread queue until the callback has run and hand back a plain
 * value. Opening a second client on the same folder stands for the next launch of the game. A
 * client has to sign in before its reports and loads succeed.
 */
#include <gtest/gtest.h>

#include <optional>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/services/LocalGamesServiceClient.h"
#include "platform/services/ServiceTestSupport.h"

namespace bc {
namespace {

using test::drainUntil;

constexpr const char* kBoard = "brinecast_total_points";

class GamesServiceTest : public testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  // The client reads the fixture's clock through the lambda, so a change to now also reaches
  // clients already open.
  std::unique_ptr<LocalGamesServiceClient> open() {
    return std::make_unique<LocalGamesServiceClient>(folder.path(), [this] { return now; });
  }
  static bool signIn(GamesServiceClient& client) {
    // Empty means not answered yet, which a plain false could not tell apart from a refusal.
    std::optional<bool> success;
    client.signIn([&success](bool s) { success = s; });
    EXPECT_TRUE(drainUntil([&success] { return success.has_value(); }));
    return success.value_or(false);
  }
  static bool report(GamesServiceClient& client, const std::string& board, std::int64_t score) {
    std::optional<bool> success;
    client.reportScore(board, score, [&success](bool s) { success = s; });
    EXPECT_TRUE(drainUntil([&success] { return success.has_value(); }));
    return success.value_or(false);
  }
  static PlayerScores load(GamesServiceClient& client, const std::string& board, int recent) {
    std::optional<PlayerScores> scores;
    client.loadPlayerScores(board, recent, [&scores](const PlayerScores& s) { scores = s; });
    EXPECT_TRUE(drainUntil([&scores] { return scores.has_value(); }));
    return scores.value_or(PlayerScores{});
  }

  test::TempFolder folder;
  double now = 1000.0;
};

TEST_F(GamesServiceTest, ScoresAreKeptAcrossLaunchesWithTheBestAndTheRecentOnes) {
  {
    auto client = open();
    EXPECT_FALSE(client->isSignedIn());
    ASSERT_TRUE(signIn(*client));
    EXPECT_FALSE(client->playerName().empty());
    for (std::int64_t score : {120, 300, 250}) {
      now += 10.0;
      EXPECT_TRUE(report(*client, kBoard, score));
    }
    // A higher score on another board: if boards were mixed, best would read 9000 below instead of
    // 300.
    EXPECT_TRUE(report(*client, "another_board", 9000));
  }
  auto client = open();
  ASSERT_TRUE(signIn(*client));
  const PlayerScores scores = load(*client, kBoard, 2);
  EXPECT_TRUE(scores.loaded);
  EXPECT_EQ(scores.best, 300);
  // Newest first and cut to the two asked for: the reports came at 1010, 1020 and 1030, so 120
  // drops out.
  EXPECT_EQ(scores.recent, (std::vector<LeaderboardEntry>{{250, 1030.0}, {300, 1020.0}}));
  EXPECT_EQ(load(*client, "unused_board", 5).best, std::nullopt);
}

TEST_F(GamesServiceTest, ZerosAndRepeatsOfTheLatestScoreAreNotKeptTwice) {
  auto client = open();
  ASSERT_TRUE(signIn(*client));
  // The menus report the total each time they open: 0 before the first win, then the same total.
  for (std::int64_t score : {0, 0, 299, 299, 299, 540, 540, 299}) {
    now += 10.0;
    EXPECT_TRUE(report(*client, kBoard, score)) << score;
  }
  const PlayerScores scores = load(*client, kBoard, 10);
  EXPECT_EQ(scores.best, 540);
  // Reports run from 1010 to 1080. A score is a repeat only of the latest one kept, so 299 is
  // stored at 1030, skipped at 1040 and 1050, and stored again at 1080 because 540 came between.
  EXPECT_EQ(scores.recent, (std::vector<LeaderboardEntry>{{299, 1080.0}, {540, 1060.0}, {299, 1030.0}}));
}

TEST_F(GamesServiceTest, NothingIsReportedOrReadBeforeSignInOrWithoutABoard) {
  auto client = open();
  EXPECT_FALSE(report(*client, kBoard, 10));
  EXPECT_FALSE(load(*client, kBoard, 5).loaded);
  ASSERT_TRUE(signIn(*client));
  EXPECT_FALSE(report(*client, "", 10));
  // The score refused before sign-in was not held back and stored later.
  EXPECT_EQ(load(*client, kBoard, 5).best, std::nullopt);
}

TEST_F(GamesServiceTest, DebugLoggingWritesTheClientsOwnLines) {
  auto client = open();
  const std::size_t logged = Log::count();
  ASSERT_TRUE(signIn(*client));
  EXPECT_FALSE(Log::containsSince(logged, "games service:"));
  client->setDebugLogging(true);
  EXPECT_TRUE(report(*client, kBoard, 42));
  EXPECT_TRUE(Log::containsSince(logged, "games service: score 42 kept on brinecast_total_points"));
}

// A games.db from a build that kept every report holds rows of 0 points; the recent list
// leaves them out.
TEST_F(GamesServiceTest, ZerosKeptByAnOlderBuildStayOutOfTheRecentList) {
  {
    auto client = open();
    ASSERT_TRUE(signIn(*client));
    ASSERT_TRUE(report(*client, kBoard, 120));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.path() + "/games.db").c_str(), &db), SQLITE_OK);
  // The first insert adds 0 points at 1001; the second selects only the 120 row and adds 0 at
  // 1002. Both are newer than the real score, so an unfiltered list would start with them.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO scores (leaderboard, player_id, score, time) "
                         "SELECT leaderboard, player_id, 0, time + 1 FROM scores; "
                         "INSERT INTO scores (leaderboard, player_id, score, time) "
                         "SELECT leaderboard, player_id, 0, time + 2 FROM scores WHERE score > 0;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto client = open();
  ASSERT_TRUE(signIn(*client));
  const PlayerScores scores = load(*client, kBoard, 5);
  EXPECT_EQ(scores.best, 120);
  EXPECT_EQ(scores.recent, (std::vector<LeaderboardEntry>{{120, 1000.0}}));
}

}  // namespace
}  // namespace bc
