#include "world/UnderWaterController.h"

#include <string>

#include "data/LevelController.h"
#include "play/GamePlay.h"
#include "platform/core/Log.h"

namespace brine {

const ObjectiveTask* currentPlayTask() {
  LevelController* lc = LevelController::instance.get();
  GamePlay* play = GamePlay::instance.get();
  if (!lc || !play) return nullptr;
  const auto& tasks = lc->currentlevelObjective.allTask;
  const int i = play->randomnumber;
  if (i < 0 || i >= static_cast<int>(tasks.size())) return nullptr;
  return &tasks[static_cast<std::size_t>(i)];
}

void UnderWaterController::onEnable() {
  const ObjectiveTask* task = currentPlayTask();
  if (!task) return;
  const int entry = task->AnimatorTriggerNumber - 1;
  if (entry < 0 || entry >= static_cast<int>(underWaterFishAnimation.size())) {
    bc::logLine("The underwater view has no fish animation " + std::to_string(task->AnimatorTriggerNumber));
    return;
  }
  if (bc::GameObject* fish = underWaterFishAnimation[static_cast<std::size_t>(entry)].get()) fish->setActive(true);
}

}  // namespace brine
