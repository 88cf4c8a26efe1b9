#pragma once
// What a won level pays. Pure functions, so the task-complete panel that credits the reward and
// the result screen that counts it up always agree.
#include <cstdint>

#include "data/LevelObjective.h"

namespace brine {

inline constexpr int32_t kFirstClearBonusPoints = 1000;
inline constexpr int32_t kPointsPerFish = 10;

// Coins for a won level: 250 with the whole allowance left, 150 with none, linear between, more
// when a bought minute left more than the allowance. Computed in single precision and cut toward
// zero, so 0.4 s left of 90 pays 150 and 89.99 s left of 90 pays 249. An allowance that is not
// above 0 (a remote value that never arrived) pays the full 250.
int32_t levelCoinReward(float allowance, float timeLeft);

// Points for a won level: 10 per fish the level asks for, plus 1000 the first time it is
// cleared, which is when the following level was still locked.
int32_t levelPoints(const LevelObjective& level, bool nextLevelWasLocked);

}  // namespace brine
