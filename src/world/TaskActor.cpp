/*
 * Picks a model path and a size from the current task and hangs the model under its own object,
 * once.
 */
#include "world/TaskActor.h"

#include <string>

#include "content/models/FishDesigns.h"
#include "data/ObjectiveTask.h"
#include "platform/core/Resources.h"
#include "world/UnderWaterController.h"

namespace brine::models {

void TaskActor::onEnable() {
  if (placed_) return;
  const ObjectiveTask* task = currentPlayTask();
  if (!task) return;
  // Set only once a task is found, so a showing without one is tried again later; a model that
  // fails to load is not.
  placed_ = true;
  std::string path = kind == Kind::Fish ? "Fish/" + std::to_string(resourceNumber(task->fishtype))
                                        : "BiatModel/BiatAtEnd/" + std::to_string(resourceNumber(task->biattype));
  float size = scale;
  if (kind == Kind::Fish) {
    size *= task->sizeFoFish;
    const float length = fishDesign(task->fishtype).length * size;
    // A length of 0.5 with a minimum of 2 multiplies the size by 4.
    if (length > 0.0f && length < minimumLength) size *= minimumLength / length;
  }
  if (bc::GameObject* model = bc::Resources::instantiate(path, &gameObject())) model->transform().setLocalScale(glm::vec3(size));
}

}  // namespace brine::models
