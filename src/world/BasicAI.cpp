/*
 * Moves the object at constant speed between randomly drawn waypoints, one step per frame. While
 * isMoving is set, newTarget is still being approached; clearing it makes the next update draw
 * again.
 */
#include "world/BasicAI.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace brine {

void BasicAI::update() {
  if (!isMoving) {
    if (target.empty()) {
      if (!reportedNoWaypoints_) {
        bc::logLine("BasicAI: " + gameObject().path() + " has no waypoints; it stays where it is");
        reportedNoWaypoints_ = true;
      }
      return;
    }
    // The draw does not exclude the waypoint just reached, so the same one can come up twice
    // running.
    newTarget = target[static_cast<std::size_t>(bc::Random::range(0, static_cast<int>(target.size())))];
    isMoving = true;
  }
  bc::GameObject* waypoint = newTarget.get();
  if (!waypoint) {
    // The waypoint went with its object: choose again next frame.
    isMoving = false;
    return;
  }
  bc::Transform& self = transform();
  const glm::vec3 goal = waypoint->transform().position();
  const glm::vec3 now = bc::moveTowards(self.position(), goal, speed * bc::Time::deltaTime());
  self.setPosition(now);
  const glm::vec3 left = goal - now;
  // The limit is on the squared distance: 1e-10 means within 0.00001 units.
  if (glm::dot(left, left) < kArrivedSquared) isMoving = false;
  self.lookAt(goal, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace brine
