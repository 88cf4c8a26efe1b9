/*
 * Moves the camera in the physics step first and aims it from the new position, while the back key
 * is read in the per-frame update.
 */
#include "world/SmoothFollow.h"

#include <algorithm>

#include "data/GameActions.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/runtime/Runtime.h"

namespace brine {

void SmoothFollow::fixedUpdate() {
  bc::GameObject* followed = target.get();
  if (!followed) return;
  const bc::Transform& goal = followed->transform();
  bc::Transform& t = transform();
  const float dt = bc::Time::deltaTime();

  // The offset is in the target's own frame, so the camera swings round as the target turns.
  const glm::vec3 wanted = goal.transformPoint(glm::vec3(0.0f, height, -distance));
  // With damping 5 a step of 0.02 s covers a tenth of the gap; the clamp keeps a long step from
  // overshooting.
  t.setPosition(glm::mix(t.position(), wanted, bc::clamp01(dt * damping)));

  const glm::vec3 toTarget = goal.position() - t.position();
  if (glm::dot(toTarget, toTarget) < 1e-12f) return;  // on top of it: no direction to look in
  const glm::quat facing = bc::lookRotation(toTarget, goal.up());
  if (smoothRotation)
    t.setRotation(glm::slerp(t.rotation(), facing, bc::clamp01(dt * rotationDamping)));
  else
    t.setRotation(facing);
}

void SmoothFollow::update() {
  if (!actions::pressed(Action::Back)) return;
  if (bc::Runtime* runtime = bc::Runtime::current()) runtime->quit(0);
}

}  // namespace brine
