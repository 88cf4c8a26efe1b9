#include "content/models/RodBend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RenderSystem.h"

namespace brine::models {
namespace {
// Where the segments sit along the rod's axis (the rod models' layout).
constexpr float kTipZ = 5.2f;
constexpr float kSegment2Z = 1.7f;
constexpr float kSegment1Z = 3.5f;
constexpr float kGuide3Z = 3.9f;

void place(bc::GameObject* o, const glm::vec3& p, float pitch) {
  if (!o) return;
  o->transform().setLocalPosition(p);
  o->transform().setLocalEulerAngles({pitch, 0.0f, 0.0f});
}

bool framesDrawn() {
  const bc::RenderSystem* render = bc::RenderSystem::current();
  return render && render->readsFrame();
}
}  // namespace

float rodTremble(float strain) { return bc::clamp01((strain - 0.7f) / 0.3f); }

RodPitches rodPitches(float load, float wobble, float strain, float tremble) {
  // A loaded rod bends most near the tip; strain bends it further, up to about half as much
  // again at the limit, and the tremble shakes the tip most.
  // Written as the straight rod's sums times the strain factor, so with no strain the angles
  // come out exactly as they always did (the headless runs' state does not move).
  const float more = 1.0f + 0.55f * bc::clamp01(strain) * load;
  RodPitches p;
  p.segment2 = 7.0f * load * wobble * more;
  p.segment1 = p.segment2 + 12.0f * load * wobble * more + 0.6f * tremble;
  p.tip = p.segment1 + 12.0f * load * wobble * more + 2.2f * tremble;
  return p;
}

void RodBend::lateUpdate() {
  auto* body = tip ? tip->getComponent<bc::RigidBody>() : nullptr;
  const float target = body && body->useGravity() ? 1.0f : 0.0f;
  const float dt = bc::Time::deltaTime();
  bend += (target - bend) * std::min(1.0f, dt * 3.0f);
  if (bend < 1e-4f && target == 0.0f) bend = 0.0f;
  const float t = bc::Time::time();
  const float wobble = 1.0f + 0.12f * std::sin(t * 6.5f) * bend;

  float strainShown = 0.0f, tremble = 0.0f;
  if (framesDrawn()) {
    shownStrain_ += (bc::clamp01(strain) - shownStrain_) * std::min(1.0f, dt * 6.0f);
    strainShown = shownStrain_;
    // Two quick sines a little apart read as a shake rather than a swing.
    if (trembles) tremble = rodTremble(shownStrain_) * bend * (0.6f * std::sin(t * 41.0f) + 0.4f * std::sin(t * 57.0f + 1.3f));
  }
  const RodPitches p = rodPitches(bend, wobble, strainShown, tremble);
  place(segment2.get(), {0, 0, kSegment2Z}, p.segment2);
  const glm::vec3 p1 = glm::vec3(0, 0, kSegment2Z) + bc::eulerToQuat({p.segment2, 0, 0}) * glm::vec3(0, 0, kSegment1Z - kSegment2Z);
  place(segment1.get(), p1, p.segment1);
  const glm::vec3 q1 = bc::eulerToQuat({p.segment1, 0, 0}) * glm::vec3(0, 0, 1);
  place(guide3.get(), p1 + q1 * (kGuide3Z - kSegment1Z), p.segment1);
  place(tip.get(), p1 + q1 * (kTipZ - kSegment1Z), p.tip);
}

}  // namespace brine::models
