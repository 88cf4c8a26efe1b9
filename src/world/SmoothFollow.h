#pragma once
// A camera that trails its target: every physics step it moves a share of the way to a point
// behind and above the target and turns (smoothly or at once) to look at it. The device's back
// key (Escape) quits the game from wherever this camera is used.
#include "platform/core/Behaviour.h"

namespace brine {

class SmoothFollow : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> target;
  float distance = 3.0f;
  float height = 3.0f;
  float damping = 5.0f;
  bool smoothRotation = true;
  float rotationDamping = 10.0f;

  void fixedUpdate() override;
  void update() override;
};

}  // namespace brine
