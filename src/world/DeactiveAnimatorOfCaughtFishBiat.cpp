/*
 * Switches off the Animator on this object, and does nothing when there is none.
 */
#include "world/DeactiveAnimatorOfCaughtFishBiat.h"

#include "platform/core/Animator.h"

namespace brine {

void DeactiveAnimatorOfCaughtFishBiat::DeactivateAnimator() {
  if (bc::Animator* animator = gameObject().getComponent<bc::Animator>()) animator->setEnabled(false);
}

}  // namespace brine
