/*
 * Turns a jolt and a tremble into one small view turn, which lateUpdate writes to the listed
 * cameras. kick and setTremble only store values; cameraNudgeAt works out the turn from the
 * current time.
 */
#include "world/CameraNudge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace brine {

glm::vec3 cameraNudgeAt(float kick, float age, float tremble, float time) {
  glm::vec3 n(0.0f);
  if (kick != 0.0f && age >= 0.0f && age < 0.9f) {
    // A damped spring: down within a tenth of a second, a little back past level, settled by 0.9 s.
    const float spring = std::exp(-6.0f * age) * std::sin(age * 18.0f);
    n.x += kick * spring;
    n.z += 0.35f * kick * spring;
  }
  if (tremble > 0.0f) {
    // The sine weights add up to 1, so a full tremble stays within 0.22 degrees per axis.
    const float a = std::clamp(tremble, 0.0f, 1.0f) * 0.22f;
    n.x += a * (0.6f * std::sin(time * 47.0f) + 0.4f * std::sin(time * 71.0f + 0.7f));
    n.y += a * (0.6f * std::sin(time * 53.0f + 2.1f) + 0.4f * std::sin(time * 83.0f));
  }
  return n;
}

void CameraNudge::kick(float degrees) {
  kick_ = degrees;
  kickedAt_ = bc::Time::time();
}

void CameraNudge::lateUpdate() {
  const float now = bc::Time::time();
  apply(enabled ? cameraNudgeAt(kick_, now - kickedAt_, tremble_, now) : glm::vec3(0.0f));
}

// lateUpdate stops once this is disabled, so the last turn would otherwise stay on the cameras.
void CameraNudge::onDisable() { apply(glm::vec3(0.0f)); }

void CameraNudge::apply(const glm::vec3& nudge) {
  for (const bc::Ref<bc::Camera>& camera : cameras)
    if (bc::Camera* c = camera.get()) c->drawnNudge = nudge;
}

}  // namespace brine
