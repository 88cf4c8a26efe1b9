#pragma once
// Small behaviours that keep the scenery and the effects alive: bobbing on the swell, drifting
// clouds, falling snow, wind streaks, ripple rings, a splash, sparkles, fading overlays and a
// clip that plays whenever its object is shown. None of them allocates once running.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/geometry/Mesh.h"
#include "platform/ui/Widgets.h"

namespace brine::models {

// Rises and falls and rolls a little, as a body on the swell.
class FloatBob : public bc::Behaviour {
 public:
  float height = 0.25f;
  float period = 4.0f;
  float roll = 3.0f;  // degrees
  void start() override;
  void update() override;

 private:
  glm::vec3 base_{0.0f};
  glm::vec3 baseEuler_{0.0f};
  float phase_ = 0.0f;
};

// Moves its object along `velocity` and brings it back after `span` units.
class Drift : public bc::Behaviour {
 public:
  glm::vec3 velocity{0.0f, 0.0f, 1.0f};
  float span = 400.0f;
  void start() override;
  void update() override;

 private:
  glm::vec3 base_{0.0f};
  float travelled_ = 0.0f;
};

// Sets the clouds of the scene's sky when it starts: at least `cover` of the sky clouded, with
// bellies as dark as `dark` (0 fair weather, 1 storm). The sky paints its clouds itself.
class CloudDeck : public bc::Behaviour {
 public:
  float cover = 0.5f;
  float dark = 0.0f;
  void start() override;
};

// Particles in a box around the object: snowflakes falling, or wind streaks blowing.
class Particles : public bc::Behaviour {
 public:
  enum class Kind { Snow, Wind };
  Kind kind = Kind::Snow;
  int count = 300;
  glm::vec3 box{40.0f, 16.0f, 40.0f};  // size of the box
  glm::vec3 centre{0.0f};              // of the box, from the object
  glm::vec3 velocity{0.6f, -2.0f, 0.3f};
  float size = 0.06f;
  glm::vec4 colour{1.0f};
  void awake() override;
  void update() override;

 private:
  void fillMesh();
  std::vector<glm::vec3> points_;
  std::vector<float> phase_;
  std::shared_ptr<bc::Mesh> mesh_;
};

// Rings that spread over the water from the object while it is shown.
class RippleRings : public bc::Behaviour {
 public:
  float period = 1.6f;
  float maxRadius = 3.0f;
  void onEnable() override;
  void update() override;

 private:
  float clock_ = 0.0f;
};

// A burst of droplets (or sparkles) thrown up from the object each time it is shown.
class Burst : public bc::Behaviour {
 public:
  int count = 40;
  float speed = 4.0f;
  float gravity = 9.0f;
  float lifetime = 1.2f;
  float size = 0.05f;
  glm::vec4 colour{0.85f, 0.95f, 1.0f, 0.9f};
  bool sparkle = false;  // sparkles float out and twinkle instead of falling
  bool onShow = true;    // false: only play() throws one
  void awake() override;
  void onEnable() override;
  void update() override;
  // Throws a burst now from `from` (in the object's space).
  void play(glm::vec3 from = glm::vec3(0.0f));

 private:
  void fillMesh();
  std::vector<glm::vec3> points_, velocities_;
  float age_ = 0.0f;
  std::shared_ptr<bc::Mesh> mesh_;
};

// Fades the images under its object out over `duration` each time it is shown (drops on the
// lens).
class FadeImages : public bc::Behaviour {
 public:
  float duration = 2.0f;
  void onEnable() override;
  void update() override;

 private:
  std::vector<bc::Ref<bc::Image>> images_;
  std::vector<float> alpha_;
  float age_ = 0.0f;
};

// Sets a trigger on the object's animator each time the object is shown.
class PlayOnEnable : public bc::Behaviour {
 public:
  std::string trigger;
  void onEnable() override;
};

// Bobs a UI object up and down (the hint hand, arrows, markers) so it catches the eye; on game
// time, so it stands still while the game is frozen.
class UiBounce : public bc::Behaviour {
 public:
  glm::vec2 amplitude{0.0f, 10.0f};
  float period = 0.8f;
  void start() override;
  void update() override;

 private:
  glm::vec3 base_{0.0f};
};

// Keeps a UI object turning (a progress ring's shine, a spinner).
class UiSpin : public bc::Behaviour {
 public:
  float degreesPerSecond = 90.0f;
  void update() override;
};

}  // namespace brine::models
