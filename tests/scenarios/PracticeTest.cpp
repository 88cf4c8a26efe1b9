// The practice pond: its fight is the level's fight, frame for frame, and it leaves no trace in
// the progress; it is reached from the main menu and left through the pause panel.
#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"
#include "data/FishJournal.h"
#include "data/Practice.h"
#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/core/Prefs.h"

namespace brine::playtest {
namespace {

constexpr const char* kFight =
    "waitfor You are in Gameplay 10\n"
    "autoreel on\n"
    "click throwButton\n"
    "waitfor set active particle Sysytem 240\n";

// Level 3's first bass, fought as the level or (with `practice`) as the practice pond's copy of
// it, started the same way so the seeded random source stands at the same place.
FightTrace fightLevelThree(bool practice) {
  PlayRunner r(3, kFight);
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.untilLogged("Development start: level 3", 10));
  if (practice) {
    std::optional<LevelObjective> pond = practiceLevel(r.controller().allLevelObjective, FishType::BASS);
    EXPECT_TRUE(pond.has_value());
    if (pond) r.controller().currentlevelObjective = *pond;
  }
  EXPECT_TRUE(r.untilLogged("set active particle Sysytem", 240));
  EXPECT_EQ(r.level().practice, practice);
  return r.play() ? r.play()->fightTrace : FightTrace{};
}

TEST(Practice, APracticeFightIsTheLevelsFightFrameForFrame) {
  const FightTrace level = fightLevelThree(false);
  const FightTrace pond = fightLevelThree(true);
  ASSERT_GT(level.size(), 300u);
  ASSERT_EQ(pond.size(), level.size());
  for (std::size_t i = 0; i < level.size(); ++i) {
    EXPECT_FLOAT_EQ(pond.at(i).indicator, level.at(i).indicator) << "frame " << i;
    EXPECT_FLOAT_EQ(pond.at(i).pull, level.at(i).pull) << "frame " << i;
    EXPECT_FLOAT_EQ(pond.at(i).goodTime, level.at(i).goodTime) << "frame " << i;
    if (::testing::Test::HasFailure()) break;
  }
}

// A line torn at the pond is not one of the level's breaks in a row: the count the stronger-line
// offer waits for is left as it was (counted, it could pass three at the pond and never offer).
TEST(Practice, ATornPracticeLineLeavesTheBreakCountAndOffersNothing) {
  PlayRunner r(3, "waitfor You are in Gameplay 10\n"
                  "click throwButton\n"
                  "waitfor Start Scene Change 30\n"
                  "wait 0.2\n"
                  "hold slider 0\n"
                  "wait 3\n"
                  "release slider\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() != nullptr; }, 10));
  std::optional<LevelObjective> pond = practiceLevel(r.controller().allLevelObjective, FishType::BASS);
  ASSERT_TRUE(pond.has_value());
  r.controller().currentlevelObjective = *pond;
  r.controller().counterRopeTorn = 2;
  bc::Ref<GamePlay> scene = r.play();
  scene->ropetornpredefinedTime = 0.3f;  // real strain, torn quickly
  ASSERT_TRUE(r.until([&] { return scene && scene->fishingDone; }, 30));
  EXPECT_TRUE(r.shown(scene->TornPanel));
  EXPECT_FALSE(r.shown(scene->BuyNewfishinggRodPanel));
  EXPECT_EQ(r.controller().counterRopeTorn, 2);
}

TEST(Practice, FromTheMenuWithoutClockOrProgressAndBackThroughThePause) {
  testing::GameRun run({}, "practice");
  std::ofstream(run.options.dataDir + "/settings.json") << R"({"forceOffline": true})";
  ASSERT_EQ(run.play("waitfor Scene loaded: MainMenu 10\n"
                     "wait 0.5\n"
                     "click Practice\n"
                     "click StartPractice\n"
                     "waitfor Scene loaded: GamePlay 10\n"
                     "wait 0.5\n"
                     "autoreel on\n"
                     "click throwButton\n"
                     "waitfor set active particle Sysytem 240\n"
                     "wait 1\n"
                     "click Continue\n"
                     "waitfor Scene loaded: GamePlay 10\n"
                     "wait 0.5\n"
                     "click pausebutton\n"
                     "click MainmenuBack\n"
                     "waitfor Scene loaded: MainMenu 10\n"
                     "quit\n"),
            0)
      << run.runtime->script().error();
  EXPECT_TRUE(bc::Log::contains("Practice: TUNA with OLD_FISHING_ROD"));
  // The landed tuna counted for nothing: no journal page, no coins, no points, no unlock.
  bc::KeyValueStore& store = *run.runtime->store();
  EXPECT_EQ(journalPage(FishType::TUNA).landed, 0);
  EXPECT_EQ(store.getInt(Utility::COIN), 400);
  EXPECT_EQ(store.getInt(Utility::POINTS), 0);
  EXPECT_EQ(store.getInt(Utility::levelKey(2)), 0);
  EXPECT_FALSE(bc::Log::contains("Scene loaded: LevelWin"));
}

}  // namespace
}  // namespace brine::playtest
