#pragma once
// In the underwater view: starts the camera move the current task asks for, by setting the
// trigger named after its AnimatorTriggerNumber ("1", "2", ...).
#include "platform/core/Animator.h"
#include "platform/core/Behaviour.h"

namespace brine {

class AnimatorContoleerScript : public bc::Behaviour {
 public:
  bc::Ref<bc::Animator> cameraController;
  int triggerNumber = 0;
  void onEnable() override;
};

}  // namespace brine
