/*
 * Destroys the target at the deadline, then its own object; a vanished target ends the wait early.
 */
#include "world/DestroyWhenDue.h"

#include "platform/core/Engine.h"

namespace brine {

void DestroyWhenDue::update() {
  bc::GameObject* hidden = target.get();
  if (hidden && bc::Time::time() < deadline) return;
  if (hidden) bc::destroy(hidden);
  bc::destroy(&gameObject());
}

}  // namespace brine
