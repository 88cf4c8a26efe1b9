#include "world/DestroyTimed.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "world/DestroyWhenDue.h"

namespace brine {

void DestroyTimed::start() {
  deadline_ = bc::Time::time() + time;
  armed_ = true;
  schedule();
}

void DestroyTimed::onEnable() {
  if (DestroyWhenDue* watch = watch_.get()) bc::destroy(&watch->gameObject());
  watch_.reset();
  if (armed_) schedule();
}

// The wait is a routine, which ends while the object is hidden: a watcher on an active object
// of the same scene keeps the time meanwhile.
void DestroyTimed::onDisable() {
  bc::GameObject& self = gameObject();
  if (!armed_ || self.activeInHierarchy() || self.isMarkedForDestroy() || watch_) return;
  bc::Scene* scene = self.scene();
  bc::GameObject* keeper = scene ? bc::GameObject::create("DestroyTimed " + self.name(), *scene)
                                 : bc::GameObject::create("DestroyTimed " + self.name());
  DestroyWhenDue* watch = keeper->addComponent<DestroyWhenDue>();
  watch->target = &self;
  watch->deadline = deadline_;
  watch_ = watch;
}

void DestroyTimed::schedule() {
  stopRoutine("DestroyTimed");
  const float remaining = deadline_ - bc::Time::time();
  if (remaining <= 0.0f) {
    bc::destroy(&gameObject());
    return;
  }
  invoke("DestroyTimed", remaining, [this] { bc::destroy(&gameObject()); });
}

}  // namespace brine
