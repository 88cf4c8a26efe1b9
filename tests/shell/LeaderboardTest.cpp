#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/LeaderboardManager.h"
#include "shell/LeaderboardScreen.h"
#include "platform/ui/Widgets.h"

namespace brine {
namespace {

using testing::ShellWorld;

TEST(Leaderboard, TheSignInSetsTheFlagAndSaysHowItWent) {
  for (bool succeeds : {true, false}) {
    ShellWorld world;
    world.games->setSignInSucceeds(succeeds);
    LeaderboardManager::Initialize();
    EXPECT_TRUE(world.games->debugLogging());
    LeaderboardManager::Authenticate();
    EXPECT_FALSE(LeaderboardManager::isloggedin);  // the answer comes later
    world.frames(1);
    EXPECT_EQ(LeaderboardManager::isloggedin, succeeds);
    EXPECT_EQ(world.logCount(succeeds ? "Authentication successful" : "Authentication failed"), 1);
  }
}

TEST(Leaderboard, AReportSaysItsOutcomeTwiceThenTheScore) {
  for (bool succeeds : {true, false}) {
    ShellWorld world;
    LeaderboardManager::Authenticate();
    world.frames(1);
    world.games->setReportsSucceed(succeeds);
    LeaderboardManager::ReportScore(1250);
    world.frames(1);
    const char* line = succeeds ? "Reported score successfully" : "Failed to report score";
    EXPECT_EQ(world.logCount(line), 2);
    const auto& lines = bc::Log::lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], line);
    EXPECT_EQ(lines[lines.size() - 2], line);
    EXPECT_EQ(lines.back(), "New Score:1250");
    if (succeeds) {
      EXPECT_EQ(world.games->reports()[0].leaderboardId, services().settings.leaderboardId);
    }
  }
}

TEST(Leaderboard, TheScreenShowsTheBestAndRecentScoresUntilBack) {
  ShellWorld world;
  world.engine.loadScene("Alpha");
  world.frames(1);
  LeaderboardManager::Authenticate();
  world.frames(1);
  for (std::int64_t score : {300, 1250, 900}) LeaderboardManager::ReportScore(score);
  LeaderboardManager::ShowLeaderboard();
  world.frames(2);
  ASSERT_TRUE(LeaderboardScreen::instance);
  bc::GameObject& screen = LeaderboardScreen::instance->gameObject();
  EXPECT_EQ(screen.find("Window/Best")->getComponent<bc::Text>()->text, "Best: 1250 points");
  EXPECT_EQ(screen.find("Window/Score0")->getComponent<bc::Text>()->text, "900");
  EXPECT_EQ(screen.find("Window/Score2")->getComponent<bc::Text>()->text, "300");
  world.find("CloseLeaderboard")->getComponent<bc::Button>()->click();
  world.frames(1);
  EXPECT_FALSE(LeaderboardScreen::instance);
  EXPECT_FALSE(world.find("LeaderboardScreen"));
}

TEST(Leaderboard, WithoutTheServiceTheScreenSaysSo) {
  ShellWorld world;
  world.engine.loadScene("Alpha");
  world.frames(1);
  LeaderboardManager::ShowLeaderboard();  // not signed in: the fake cannot answer
  world.frames(2);
  ASSERT_TRUE(LeaderboardScreen::instance);
  EXPECT_EQ(LeaderboardScreen::instance->gameObject().find("Window/Best")->getComponent<bc::Text>()->text,
            "The leaderboard cannot be reached right now.");
}

}  // namespace
}  // namespace brine
