#pragma once
// Stops the caught fish or bait animating: an animation event of its clip calls
// DeactivateAnimator, which switches off the animator on the same object for good.
#include "platform/core/Behaviour.h"

namespace brine {

class DeactiveAnimatorOfCaughtFishBiat : public bc::Behaviour {
 public:
  void DeactivateAnimator();
};

}  // namespace brine
