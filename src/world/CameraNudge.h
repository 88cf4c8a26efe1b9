#pragma once
// Every camera movement the fight adds for feel (the bite's jolt, the trembling of a line near
// its tear) goes through here, as a small turn of the drawn view only (Camera::drawnNudge), so
// the game's camera placement and everything read from it stay as they were. `enabled` off
// (reduced motion) keeps the picture still.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"

namespace brine {

// The drawn turn (pitch, yaw, roll in degrees) for a jolt of `kick` degrees `age` seconds old and
// a tremble of `tremble` (0 to 1) at game time `time`: the jolt dips the view and springs back
// within about half a second; the tremble is a fine shake.
glm::vec3 cameraNudgeAt(float kick, float age, float tremble, float time);

class CameraNudge : public bc::Behaviour {
 public:
  bool enabled = true;
  std::vector<bc::Ref<bc::Camera>> cameras;  // moved together, so near and far stay in register

  // A jolt of about `degrees`, starting now.
  void kick(float degrees);
  // How hard the view trembles this frame, 0 to 1; held until set again.
  void setTremble(float amount) { tremble_ = amount; }

  void lateUpdate() override;
  void onDisable() override;

 private:
  void apply(const glm::vec3& nudge);
  float kick_ = 0.0f;
  float kickedAt_ = -100.0f;
  float tremble_ = 0.0f;
};

}  // namespace brine
