#pragma once
// Wandering: the object swims in a straight line toward a waypoint picked at random from
// `target`, facing it as it goes, and picks another on arrival. The line end carries one, which
// the play scene switches on while a fish is hooked; switched off, the object stays where it is
// and later carries on toward the same waypoint.
#include <vector>

#include "platform/core/Animator.h"
#include "platform/core/Behaviour.h"

namespace brine {

class BasicAI : public bc::Behaviour {
 public:
  // Arrived when the squared distance to the waypoint falls below this.
  static constexpr float kArrivedSquared = 1e-10f;

  std::vector<bc::Ref<bc::GameObject>> target;  // the waypoints
  bc::Ref<bc::GameObject> newTarget;            // the waypoint being approached
  bc::Ref<bc::Animator> bassAnimation;
  bool isMoving = false;
  float speed = 2.0f;  // units per second
  bool predator = false;

  void update() override;

 private:
  bool reportedNoWaypoints_ = false;
};

}  // namespace brine
