// Design promises of the shipped level table: what a player meets on the way up the ladder.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "RealTable.h"
#include "progress/LevelRewards.h"
#include "progress/RodLocks.h"

namespace brine {
namespace {

constexpr int32_t kStartCoinAmount = 400;        // the first-install grant of the level controller
constexpr float kStrongerLineDifficulty = 0.5f;  // taken off per stronger line bought
constexpr float kNewPlayerSecondsPerFish = 40.0f;  // cast, bite wait and a clumsy fight
constexpr float kTeaserSeconds = 30.0f;  // the closing level's cast and teaser, clock running

class LevelDesign : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(table.levels.size(), 21u) << "the shipped table did not load"; }
  const LevelObjective& level(int32_t number) const { return *table.level(number); }
  static int32_t fishCount(const LevelObjective& level) {
    int32_t count = 0;
    for (const ObjectiveTask& t : level.allTask) count += t.totalFish;
    return count;
  }
  const GameTable& table = test::realTable();
};

TEST_F(LevelDesign, EachLevelIsPlayedWithTheNextRodOfTheLadder) {
  for (int32_t n = 1; n <= kPlayableLevelCount; ++n) {
    const LevelObjective& l = level(n);
    SCOPED_TRACE("level " + std::to_string(n));
    EXPECT_EQ(static_cast<int32_t>(l.fishingRod), n - 1);
    const auto& rods = l.listOfFishingRodThatCanbeUsed;
    EXPECT_GE(rods.size(), 2u);
    EXPECT_LE(rods.size(), 4u);
    ASSERT_FALSE(rods.empty());
    EXPECT_EQ(rods.front(), l.fishingRod) << "the level's own rod comes first";
    EXPECT_EQ(std::set<FishingRod>(rods.begin(), rods.end()).size(), rods.size()) << "no rod twice";
    // A rod listed for a level is never one the rod lock still holds back when the player first
    // gets there, after finishing the level before it.
    for (FishingRod rod : rods) EXPECT_FALSE(isRodHeldBack(rod, n - 1)) << enumName(rod);
  }
}

TEST_F(LevelDesign, RodAdvantageNeverMakesALevelHarder) {
  // A rod ahead of the level plays with the following level's values, eased per rod of advantage.
  for (int32_t n = 1; n < kPlayableLevelCount; ++n) {
    const LevelObjective& own = level(n);
    const LevelObjective& following = level(n + 1);
    for (FishingRod rod : own.listOfFishingRodThatCanbeUsed) {
      const int32_t ahead = static_cast<int32_t>(rod) - (n - 1);
      if (ahead <= 0) continue;
      const float step = following.difficulty / 20.0f;
      const float difficulty = following.difficulty - step * static_cast<float>(ahead);
      const float tearTime = following.torn_Time + step * 2.0f * static_cast<float>(ahead);
      EXPECT_LE(difficulty, own.difficulty) << "level " << n << " with " << enumName(rod);
      EXPECT_GE(tearTime, own.torn_Time) << "level " << n << " with " << enumName(rod);
    }
  }
}

TEST_F(LevelDesign, FightsGrowSteadilyHarder) {
  for (int32_t n = 2; n <= kPlayableLevelCount; ++n) {
    EXPECT_GE(level(n).difficulty, level(n - 1).difficulty) << "level " << n;
    EXPECT_LE(level(n).torn_Time, level(n - 1).torn_Time) << "level " << n;
  }
  EXPECT_GT(level(20).difficulty, level(1).difficulty);
  EXPECT_LT(level(20).torn_Time, level(1).torn_Time);
  for (const LevelObjective& l : table.levels)
    EXPECT_GT(l.difficulty - 2.0f * kStrongerLineDifficulty, 0.0f)
        << "level " << l.levelnumber << " must stay above 0 after two stronger lines";
}

TEST_F(LevelDesign, EveryFishAndBaitAppearsAndSomeTasksShowTheUnderwaterView) {
  std::set<FishType> fish;
  std::set<BiatType> baits;
  int32_t underwaterTasks = 0;
  for (int32_t n = 1; n <= kPlayableLevelCount; ++n) {
    const LevelObjective& l = level(n);
    EXPECT_GE(l.allTask.size(), 1u) << "level " << n;
    EXPECT_LE(l.allTask.size(), 3u) << "level " << n;
    for (const ObjectiveTask& t : l.allTask) {
      fish.insert(t.fishtype);
      baits.insert(t.biattype);
      underwaterTasks += t.underwaterOn_Off ? 1 : 0;
    }
  }
  EXPECT_EQ(fish.size(), static_cast<std::size_t>(kFishTypeCount));
  EXPECT_EQ(baits.size(), static_cast<std::size_t>(kBiatTypeCount));
  EXPECT_GT(underwaterTasks, 0);
  EXPECT_EQ(fishCount(level(1)), 1) << "the tutorial lands a single fish";
}

TEST_F(LevelDesign, AllowancesLeaveANewPlayerTime) {
  for (int32_t n = 1; n <= kPlayableLevelCount; ++n)
    EXPECT_GE(level(n).totaltime,
              kNewPlayerSecondsPerFish * static_cast<float>(fishCount(level(n))))
        << "level " << n;
  EXPECT_GT(level(21).totaltime, kTeaserSeconds) << "time must not run out during the teaser";
}

TEST_F(LevelDesign, TutorialTextsFitAPhoneScreen) {
  for (const std::string& text : table.tutorialTexts) EXPECT_LE(text.size(), 64u) << text;
}

// A player who never watches a video and buys only what each level asks for: its rod unless
// owned, and its tasks' baits. Every level is won with the least a win pays (no time left).
TEST_F(LevelDesign, LadderIsAffordableWithoutExtraCoins) {
  std::set<FishingRod> rods;
  std::set<BiatType> baits;
  int32_t balance = kStartCoinAmount;
  std::ostringstream trace;
  trace << "start: " << balance << "\n";
  bool affordable = true;
  for (int32_t n = 1; n <= kPlayableLevelCount && affordable; ++n) {
    const LevelObjective& l = level(n);
    int32_t spent = 0;
    if (rods.insert(l.fishingRod).second) spent += table.rodPrice(l.fishingRod);
    for (const ObjectiveTask& t : l.allTask)
      if (baits.insert(t.biattype).second) spent += table.baitPrice(t.biattype);
    balance -= spent;
    affordable = balance >= 0;
    const int32_t reward = levelCoinReward(l.totaltime, 0.0f);
    balance += affordable ? reward : 0;
    trace << "level " << n << ": spent " << spent << ", earned " << (affordable ? reward : 0)
          << ", balance " << balance << "\n";
  }
  EXPECT_TRUE(affordable) << trace.str();
}

}  // namespace
}  // namespace brine
