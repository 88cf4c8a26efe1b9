/*
 * Gives the object the model of the current play task, a fish or another task model, as its child.
 */
#include "content/models/TaskActor.h"

#include <string>

#include "data/ObjectiveTask.h"
#include "platform/core/Resources.h"
#include "world/UnderWaterController.h"

namespace brine::models {

void TaskActor::onEnable() {
  if (placed_) return;
  const ObjectiveTask* task = currentPlayTask();
  if (!task) return;
  // Set before loading, so later showings never add a second model; without a task it stays unset
  // and the next showing tries again.
  placed_ = true;
  std::string path = kind == Kind::Fish ? "Fish/" + std::to_string(resourceNumber(task->fishtype))
                                        : "BiatModel/BiatAtEnd/" + std::to_string(resourceNumber(task->biattype));
  if (bc::GameObject* model = bc::Resources::instantiate(path, &gameObject()))
    model->transform().setLocalScale(glm::vec3(scale * (kind == Kind::Fish ? task->sizeFoFish : 1.0f)));
}

}  // namespace brine::models
