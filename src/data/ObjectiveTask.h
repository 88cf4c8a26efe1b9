#pragma once
// One task of a level: catch `totalFish` fish of one kind with one bait. A plain value: copying it
// copies everything, which is what the per-level working copy relies on.
#include <cstdint>

#include "data/Enums.h"

namespace brine {

struct ObjectiveTask {
  FishType fishtype = FishType::SWORDFISH;
  int32_t totalFish = 0;
  int32_t collectedFish = 0;  // only the task-complete panel raises it, one per landed fish
  bool statusObjective = false;
  float sizeFoFish = 1.0f;  // scale multiplier of the fish model on all three axes
  BiatType biattype = BiatType::CIRCLE_HOOK_STRIP_BAIT;
  bool underwaterOn_Off = false;      // play the underwater view before this task's bite
  bool underwaterStatus = false;      // the view was already played in this working copy
  int32_t AnimatorTriggerNumber = 1;  // 1-based underwater fish animation and camera move

  bool isOpen() const { return collectedFish < totalFish; }
  bool operator==(const ObjectiveTask&) const = default;
};

}  // namespace brine
