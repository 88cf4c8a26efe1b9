/*
 * Each time the object is enabled, copies the current task's trigger number and fires the camera
 * trigger of that name; without a task nothing changes.
 */
#include "world/AnimatorContoleerScript.h"

#include <string>

#include "data/ObjectiveTask.h"
#include "world/UnderWaterController.h"

namespace brine {

void AnimatorContoleerScript::onEnable() {
  const ObjectiveTask* task = currentPlayTask();
  if (!task) return;
  triggerNumber = task->AnimatorTriggerNumber;
  if (bc::Animator* camera = cameraController.get()) camera->setTrigger(std::to_string(triggerNumber));
}

}  // namespace brine
