#include <gtest/gtest.h>

#include "progress/LevelRewards.h"

namespace brine {
namespace {

TEST(LevelRewards, CoinsFollowTheTimeLeft) {
  struct Case {
    float allowance, timeLeft;
    int32_t coins;
  };
  const Case cases[] = {
      {90.0f, 90.0f, 250},   // no time used
      {90.0f, 0.0f, 150},    // every second used
      {120.0f, 60.0f, 200},  // half used
      {90.0f, 0.4f, 150},    // 150.44 cut toward zero
      {90.0f, 89.99f, 249},  // 249.99 cut toward zero, not rounded up
      {45.0f, 60.0f, 283},   // a bought minute left more than the allowance
      {90.0f, 60.0f, 216},   // the tutorial level, whose clock never runs down from 60
      {0.0f, 30.0f, 250},    // no allowance at all: the full reward, never a division by 0
      {-5.0f, 30.0f, 250},
  };
  for (const Case& c : cases)
    EXPECT_EQ(levelCoinReward(c.allowance, c.timeLeft), c.coins)
        << c.timeLeft << " of " << c.allowance;
}

TEST(LevelRewards, PointsCountFishAndTheFirstClear) {
  LevelObjective level;
  level.allTask.resize(2);
  level.allTask[0].totalFish = 3;
  level.allTask[1].totalFish = 2;
  level.allTask[1].collectedFish = 2;  // what was caught does not matter, only what was asked
  EXPECT_EQ(levelPoints(level, /*nextLevelWasLocked=*/true), 1050);
  EXPECT_EQ(levelPoints(level, /*nextLevelWasLocked=*/false), 50);
  EXPECT_EQ(levelPoints(LevelObjective{}, true), 1000);
}

}  // namespace
}  // namespace brine
