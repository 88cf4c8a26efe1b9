/*
 * Finds the current task through the level controller, which may be absent, and uses the task's
 * trigger number to activate one object from the list.
 */
#include "world/UnderWaterController.h"

#include <string>

#include "data/LevelController.h"
#include "platform/core/Log.h"

namespace brine {

const ObjectiveTask* currentPlayTask() {
  const LevelController* lc = LevelController::instance.get();
  return lc ? lc->currentPlayTask() : nullptr;
}

void UnderWaterController::onEnable() {
  const ObjectiveTask* task = currentPlayTask();
  if (!task) return;
  // Number 1 picks entry 0; 0 becomes -1 and is logged, as is a number past the list.
  const int entry = task->AnimatorTriggerNumber - 1;
  if (entry < 0 || entry >= static_cast<int>(underWaterFishAnimation.size())) {
    bc::logLine("The underwater view has no fish animation " + std::to_string(task->AnimatorTriggerNumber));
    return;
  }
  if (bc::GameObject* fish = underWaterFishAnimation[static_cast<std::size_t>(entry)].get()) fish->setActive(true);
}

}  // namespace brine
