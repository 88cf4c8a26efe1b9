/*
 * Checks signing in, reporting scores and showing the score screen through the static functions of
 * LeaderboardManager, with the game service replaced by the fake in ShellWorld. A test first tells
 * the fake how to answer, then calls the manager and runs frames, because answers arrive on a
 * later frame and not inside the call. Results are read from the log, the sign-in flag, the fake's
 * list of reports and the widgets under the screen's Window object. Each test builds its own
 * ShellWorld, and the screen tests load a scene before they open the screen.
 */
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "data/Utility.h"
#include "platform/core/Prefs.h"
#include "shell/GameServices.h"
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

// The score line follows whether the report succeeded or failed, so it says nothing about the
// outcome; only the two lines before it do.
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
    // Guards the indexing below: size() is unsigned, so with fewer than three lines size() - 3
    // would wrap round to a huge index.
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
  // The three reports go out with no frame between them, and the best is neither the first nor the
  // last. The screen must therefore pick 1250 by value for Best, while the rows run from the
  // newest, 900 in Score0, to the oldest, 300 in Score2.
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
  // Closing must clear the static instance as well as remove the object from the scene.
  EXPECT_FALSE(LeaderboardScreen::instance);
  EXPECT_FALSE(world.find("LeaderboardScreen"));
}

// Points that include a win with the fight eased go on a board of their own: the plain best is
// not beaten by them, and the screen shows them apart with a mark.
TEST(Leaderboard, AssistedScoresKeepABestOfTheirOwn) {
  ShellWorld world;
  world.engine.loadScene("Alpha");
  world.frames(1);
  LeaderboardManager::Authenticate();
  world.frames(1);
  world.games->setReportsSucceed(true);
  LeaderboardManager::ReportScore(900);
  // The flag is set between the two reports, so 900 goes to the plain board and 2000 to the one
  // whose id ends in "-assisted". Had the boards been mixed, the plain best would read 2000.
  bc::Prefs::setInt(Utility::levelAssistedKey(3), 1);
  LeaderboardManager::ReportScore(2000);
  world.frames(1);
  ASSERT_EQ(world.games->reports().size(), 2u);
  EXPECT_EQ(world.games->reports()[0].leaderboardId, services().settings.leaderboardId);
  EXPECT_EQ(world.games->reports()[1].leaderboardId, services().settings.leaderboardId + "-assisted");
  LeaderboardManager::ShowLeaderboard();
  world.frames(3);
  ASSERT_TRUE(LeaderboardScreen::instance);
  bc::GameObject& screen = LeaderboardScreen::instance->gameObject();
  EXPECT_EQ(screen.find("Window/Best")->getComponent<bc::Text>()->text, "Best: 900 points");
  ASSERT_TRUE(screen.find("Window/AssistedBest"));
  EXPECT_EQ(screen.find("Window/AssistedBest")->getComponent<bc::Text>()->text, "Best assisted: 2000 points");
  // Two rows, one of them marked.
  int marked = 0;
  // The order of the two rows is left open: whichever row carries a mark must be the one showing
  // 2000, and the count below makes sure that just one does.
  for (int row = 0; row < 2; ++row) {
    ASSERT_TRUE(screen.find("Window/Score" + std::to_string(row)));
    if (bc::GameObject* mark = screen.find("Window/Assisted" + std::to_string(row))) {
      EXPECT_EQ(mark->getComponent<bc::Text>()->text, "assisted");
      EXPECT_EQ(screen.find("Window/Score" + std::to_string(row))->getComponent<bc::Text>()->text, "2000");
      ++marked;
    }
  }
  EXPECT_EQ(marked, 1);
  bc::Prefs::setInt(Utility::levelAssistedKey(3), 0);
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
