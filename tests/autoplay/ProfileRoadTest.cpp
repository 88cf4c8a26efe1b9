// The road bot's shorter roads: a new player's first levels, a player who never reels, and the
// ways a run with the bot is refused.
#include <gtest/gtest.h>

#include "RoadRun.h"
#include "autoplay/RoadBot.h"
#include "data/Utility.h"
#include "platform/core/Prefs.h"
#include "platform/runtime/Options.h"

namespace brine::autoplaytest {
namespace {

TEST(ProfileRoad, TheNoviceLandsTheFirstFishWithinAMinuteAndFinishesLevelFive) {
  RoadRun run("novice", {}, 5);
  ASSERT_EQ(run.play(), autoplay::kRoadFinished);
  const std::vector<Row> rows = run.rows();
  ASSERT_EQ(rows.size(), 6u);  // levels 1 to 5 and the road
  for (int level = 1; level <= 5; ++level) {
    const Row& r = rows[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(number(r, "level"), level);
    EXPECT_EQ(number(r, "finished"), 1) << "level " << level;
    EXPECT_GE(number(r, "fish"), 1) << "level " << level;
  }
  const Row& road = rows.back();
  EXPECT_GT(number(road, "play_to_first_fish_seconds"), 0.0);
  EXPECT_LE(number(road, "play_to_first_fish_seconds"), 60.0);
  EXPECT_TRUE(bc::Log::contains("Autoplay finished: finished: level 5 won"));
}

// After the tutorial level (which has no clock) the idle player casts, never reels, lets the
// clock run out, refuses the extra minute and sees the level failed.
TEST(ProfileRoad, TheIdlePlayerRunsOutOfTimeAndFailsTheLevel) {
  const std::string dataDir = brine::testing::freshDataDir("road-idle");
  ASSERT_EQ(RoadRun("expert", dataDir, 1).play(), autoplay::kRoadFinished);
  RoadRun idle("idle", dataDir);
  ASSERT_EQ(idle.play(), autoplay::kRoadLevelLost);
  EXPECT_TRUE(bc::Log::contains("GameOver"));
  EXPECT_TRUE(bc::Log::contains("Scene loaded: LevelWin"));
  EXPECT_TRUE(bc::Log::contains("Autoplay stopped: level 2 lost 1 time, ending on the level result"));
  const std::vector<Row> rows = idle.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(number(rows[0], "level"), 2);
  EXPECT_EQ(number(rows[0], "time_ups"), 1);
  EXPECT_EQ(number(rows[0], "minutes_bought"), 0);
  EXPECT_EQ(number(rows[0], "fish"), 0);
  EXPECT_EQ(number(rows[0], "finished"), 0);
  // The failure left the progress where it was.
  RoadRun check("expert", dataDir, 1);
  check.runtime = std::make_unique<bc::Runtime>(check.options);
  ASSERT_TRUE(check.runtime->init(installGame));
  EXPECT_EQ(bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL), 1);
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(3)), 0);
}

// On the first level the clock stands still for the lesson, so a player who never reels waits
// for ever: the bot says where it stuck instead of running on.
TEST(ProfileRoad, ARoadThatStopsMovingEndsWithWhereItStalled) {
  RoadRun run("idle");
  EXPECT_EQ(run.play(), autoplay::kRoadStalled);
  EXPECT_TRUE(bc::Log::contains("Autoplay stopped: stalled at level 1 on the play screen: nothing changed for 180 s"));
  const std::vector<Row> rows = run.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(number(rows[0], "finished"), 0);
  EXPECT_GT(number(rows[0], "game_seconds"), 180.0);
}

// A player with every level open, the strip at its start and no coins: the bot drags the strip
// to the last level, and the objective screen's first price ends the road, naming what it costs.
TEST(ProfileRoad, TheBotScrollsToTheNextLevelAndStopsWhenTheCoinsAreShort) {
  const std::string dataDir = brine::testing::freshDataDir("road-short");
  {
    RoadRun setUp("expert", dataDir);
    setUp.runtime = std::make_unique<bc::Runtime>(setUp.options);
    ASSERT_TRUE(setUp.runtime->init(installGame));
    for (int level = 1; level <= 20; ++level) bc::Prefs::setInt(Utility::levelKey(level), 1);
    bc::Prefs::setInt(Utility::FirstInstall, 1);
    bc::Prefs::setInt(Utility::COIN, 0);
  }
  RoadRun run("expert", dataDir);
  bc::Log::clear();
  ASSERT_EQ(run.play(), autoplay::kRoadShortOfCoins);
  EXPECT_TRUE(bc::Log::contains("Autoplay stopped: short of coins at level 20 on the objective screen: the bait "));
  EXPECT_TRUE(bc::Log::contains("and the player has 0; expert does not watch videos"));
  const std::vector<Row> rows = run.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(number(rows[0], "level"), 20);
  EXPECT_EQ(number(rows[0], "coins_before"), 0);
  EXPECT_EQ(number(rows[0], "gear_coins"), 0);
}

TEST(ProfileRoad, TheCommandLineNamesTheBotsOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  };
  for (const Case& c : {Case{{"--autoplay", "novice", "--autoplay-levels", "5"}, ""},
                        Case{{"--autoplay", "expert", "--autoplay-report", "r.csv", "--autoplay-chart", "c.png"}, ""},
                        Case{{"--autoplay"}, "--autoplay needs a value"},
                        Case{{"--autoplay-levels", "21"}, "--autoplay-levels needs a level number from 1 to 20"},
                        Case{{"--autoplay-levels", "x"}, "--autoplay-levels needs a level number from 1 to 20"}}) {
    const bc::ParseResult parsed = bc::parseOptions(c.args);
    if (c.error.empty()) {
      EXPECT_EQ(parsed.error, "") << c.args[1];
    } else {
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
  }
}

TEST(ProfileRoad, AnUnknownProfileOrAScriptBesideTheBotStopsTheStart) {
  struct Case {
    std::string profile, script, message;
  };
  for (const Case& c : {Case{"pro", "", "Unknown autoplay profile 'pro' (known: expert, novice, idle)"},
                        Case{"expert", "x.txt", "--autoplay and --script cannot both drive one run"}}) {
    RoadRun run(c.profile);
    run.options.scriptFile = c.script;
    bc::Log::clear();
    EXPECT_EQ(run.play(), 2);
    EXPECT_TRUE(bc::Log::contains(c.message)) << c.message;
  }
}

}  // namespace
}  // namespace brine::autoplaytest
