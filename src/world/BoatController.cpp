/*
 * Turns tilt and keys into a thrust and a turn input, and applies them to the boat's rigid body in
 * the physics step. update stores the two inputs and fixedUpdate reads them, so they hold until
 * the next frame replaces them. The thrust in accel builds up from step to step, while the motors
 * and the sound follow the inputs directly. start has to run first, as it finds the body and sets
 * the reverse limit.
 */
#include "world/BoatController.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"

namespace brine {
namespace {

// The keys' share of a full tilt, per axis.
glm::vec2 keyTilt(const bc::Input& in) {
  glm::vec2 t(0.0f);
  if (in.key(bc::Key::I)) t.x += 1.0f;
  if (in.key(bc::Key::K)) t.x -= 1.0f;
  if (in.key(bc::Key::L)) t.y += 1.0f;
  if (in.key(bc::Key::J)) t.y -= 1.0f;
  return t;
}

}  // namespace

void BoatController::start() {
  m_rigidbody = gameObject().getComponent<bc::RigidBody>();
  // In double: 0.3 of a round limit stays round, so full reverse stops exactly there.
  accelBreak = static_cast<float>(static_cast<double>(m_FinalSpeed) * 0.3);
  initPosition();
}

void BoatController::initPosition() {
  const glm::vec3 a = bc::input().acceleration();
  m_androidInputInit = {a.x, a.y};
}

void BoatController::setInputs(float iVerticalInput, float iHorizontalInput) {
  m_verticalInput = iVerticalInput;
  m_horizontalInput = iHorizontalInput;
}

void BoatController::update() {
  if (!steeredByPlayer) return;
  const bc::Input& in = bc::input();
  const glm::vec3 a = in.acceleration();
  const glm::vec2 keys = keyTilt(in);
  float v = -(a.y - m_androidInputInit.y) + keys.x;
  float h = a.x - m_androidInputInit.x + keys.y;
  const float lengthSquared = v * v + h * h;
  // Tilt and keys together may not exceed one full tilt: inputs of 1 and 1 become about 0.71 each,
  // keeping their direction.
  if (lengthSquared > 1.0f) {
    const float length = std::sqrt(lengthSquared);
    v /= length;
    h /= length;
  }
  m_verticalInput = v;
  m_horizontalInput = h;
}

void BoatController::stepThrust(float v) {
  const auto q = static_cast<float>(static_cast<double>(m_FinalSpeed) * m_InertiaFactor);
  if (v > 0.0f) {
    // With the defaults q is 0.5, so v = 1 climbs from 0 to 100 in 200 steps. A smaller v scales
    // the whole sum each step, so v = 0.5 settles near 0.5.
    if (accel < m_FinalSpeed) accel = (accel + q) * v;
  } else if (v == 0.0f) {
    // Coasting: the two tests let a thrust smaller than one step stay as it is.
    if (accel > 0.0f) accel -= q;
    if (accel < 0.0f) accel += q;
  } else {
    // Reverse ignores the size of v: with the defaults it drops 1.0 per step, from 0 to -30 in 30
    // steps.
    if (accel > -accelBreak) accel -= 2.0f * q;
  }
}

void BoatController::fixedUpdate() {
  const float v = m_verticalInput;
  const float h = m_horizontalInput;
  const float dt = bc::Time::deltaTime();
  stepThrust(v);

  if (bc::RigidBody* body = m_rigidbody.get()) {
    body->addRelativeForce(glm::vec3(0.0f, 0.0f, accel));
    body->addRelativeTorque(
        glm::vec3(-v * m_accelerationTorqueFactor, h * m_turningFactor, -h * m_turningTorqueFactor));
  }

  const float t = std::min(dt * 10.0f, 1.0f);
  const float targetYaw = -70.0f * h;
  for (const auto& motorRef : m_motors) {
    bc::GameObject* motor = motorRef.get();
    if (!motor) continue;
    bc::Transform& mt = motor->transform();
    const glm::vec3 e = mt.localEulerAngles();
    // Angles above 180 become negative, 350 turning into -10, so the motor swings through zero and
    // not the long way round.
    float y = e.y > 180.0f ? e.y - 360.0f : e.y;
    if (t >= 0.0f) y += (targetYaw - y) * t;
    mt.setLocalEulerAngles({e.x, y, e.z});
  }

  if (m_enableAudio) {
    if (bc::AudioSource* source = m_boatAudioSource.get()) {
      float target = std::fabs(v) * m_boatAudioMaxPitch;
      // Reverse sounds lower: full reverse aims for 1.2 * 0.7 = 0.84, full forward for 1.2.
      if (v < 0.0f) target *= 0.7f;
      target = std::max(target, m_boatAudioMinPitch);
      const float f = std::clamp(dt * 0.5f, 0.0f, 1.0f);
      source->setPitch(source->pitch() + (target - source->pitch()) * f);
    }
  }
}

}  // namespace brine
