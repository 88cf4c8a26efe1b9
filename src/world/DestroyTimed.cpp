#include "world/DestroyTimed.h"

#include "platform/core/Engine.h"

namespace brine {

void DestroyTimed::start() {
  deadline_ = bc::Time::time() + time;
  armed_ = true;
  schedule();
}

// The wait is a routine, which ends while the object is hidden; shown again, it waits out
// only what was left.
void DestroyTimed::onEnable() {
  if (armed_) schedule();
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
