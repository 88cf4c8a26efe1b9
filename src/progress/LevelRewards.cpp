#include "progress/LevelRewards.h"

#include <cmath>
#include <limits>

namespace brine {

int32_t levelCoinReward(float allowance, float timeLeft) {
  constexpr int32_t kFullReward = 250;
  if (!std::isfinite(allowance) || !(allowance > 0.0f)) return kFullReward;
  const float reward = ((allowance - timeLeft) * -100.0f) / allowance + 250.0f;
  // Only a nonsensical time left can leave the int32 range; clamp rather than overflow.
  constexpr float kLowest = static_cast<float>(std::numeric_limits<int32_t>::min());
  constexpr float kHighest = 2147483520.0f;  // the largest float below 2^31
  if (std::isnan(reward)) return kFullReward;
  if (reward <= kLowest) return std::numeric_limits<int32_t>::min();
  if (reward >= kHighest) return static_cast<int32_t>(kHighest);
  return static_cast<int32_t>(reward);  // truncates toward zero
}

int32_t levelPoints(const LevelObjective& level, bool nextLevelWasLocked) {
  int64_t points = nextLevelWasLocked ? kFirstClearBonusPoints : 0;
  for (const ObjectiveTask& task : level.allTask)
    points += int64_t{kPointsPerFish} * task.totalFish;
  if (points > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(points);
}

}  // namespace brine
