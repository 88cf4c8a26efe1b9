#pragma once
// Steers a boat by tilting the device: tilt forward and back sets the thrust (forward, or a
// weaker reverse), tilt sideways turns the boat and swings its outboard motors, and the motor
// sound's pitch follows the thrust input. Where there is no tilt sensor, keys stand in:
// I and K tilt forward and back, J and L to the sides. A boat the player does not drive takes
// its inputs from setInputs alone (IdleHelm).
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Behaviour.h"

namespace bc {
class AudioSource;
class RigidBody;
}  // namespace bc

namespace brine {

class BoatController : public bc::Behaviour {
 public:
  std::vector<bc::Ref<bc::GameObject>> m_motors;
  bool m_enableAudio = true;
  bc::Ref<bc::AudioSource> m_boatAudioSource;
  float m_boatAudioMinPitch = 0.4f;
  float m_boatAudioMaxPitch = 1.2f;
  float m_FinalSpeed = 100.0f;
  float m_InertiaFactor = 0.005f;
  float m_turningFactor = 2.0f;
  float m_accelerationTorqueFactor = 35.0f;
  float m_turningTorqueFactor = 35.0f;
  float m_verticalInput = 0.0f;
  float m_horizontalInput = 0.0f;
  bc::Ref<bc::RigidBody> m_rigidbody;
  glm::vec2 m_androidInputInit{0.0f};
  float accel = 0.0f;
  float accelBreak = 0.0f;
  bool steeredByPlayer = true;  // false: the tilt and the keys are not read

  // The device's current attitude becomes neutral.
  void initPosition();
  void setInputs(float iVerticalInput, float iHorizontalInput);

  void start() override;
  void update() override;
  void fixedUpdate() override;

  // One physics step's thrust rule, on its own so the sequence can be followed step by step.
  void stepThrust(float v);
};

}  // namespace brine
