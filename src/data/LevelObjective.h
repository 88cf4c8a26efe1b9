#pragma once
// One level of the ladder. The table entry keeps the designed values; the level being played is
// always a copy of it, so counts, time left and fight tuning changed during play stay in the copy.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/ObjectiveTask.h"

namespace brine {

struct LevelObjective {
  int32_t levelnumber = 0;  // 1-based; table entry i holds level i + 1
  float totaltime = 0.0f;   // allowance in seconds; in the working copy, the time left
  // No allowance or tear time is longer than a day: remote values beyond it are refused, and
  // every clock text clamps to it before turning seconds into whole numbers.
  static constexpr float kLongestSeconds = 24.0f * 3600.0f;
  FishingRod fishingRod = FishingRod::OLD_FISHING_ROD;
  std::vector<FishingRod> listOfFishingRodThatCanbeUsed;
  std::vector<ObjectiveTask> allTask;  // in display order
  float timetaken = 0.0f;
  std::string levelstatus;  // Utility::TASK_COMPLETE or Utility::FAILED once decided
  int32_t coinearned = 0;
  float speed = 0.0f;
  float difficulty = 0.0f;  // above 0: the fish's pull moves difficulty / 100 per frame
  float torn_Time = 0.0f;   // seconds of strain the line takes before it tears
  bool practice = false;    // a practice-pond copy: no clock, no rewards, no progress

  bool operator==(const LevelObjective&) const = default;
};

}  // namespace brine
