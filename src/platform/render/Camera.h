#pragma once
// A perspective camera. Screen points are pixels from the bottom left with z the distance in
// front of the camera; viewport points are 0..1 over the camera's rect.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace bc {

enum class CameraClear : std::uint8_t { Skybox, SolidColor, DepthOnly };

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  // On a screen narrower than this aspect (0: off) the view keeps the width it has at this aspect
  // and grows taller instead, so what sits at the sides (the rod) stays where the layout expects.
  float keepWidthBelowAspect = 0.0f;
  // The vertical field of view in use, in degrees (fieldOfView, widened on a narrow screen).
  float verticalFieldOfView() const;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;  // lower draws first
  CameraClear clearFlags = CameraClear::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalized x, y, width, height
  bool isMainCamera = false;
  bool vignette = false;  // post-processing vignette on this camera
  // A small turn (pitch, yaw, roll in degrees, in the camera's own frame) added only to the drawn
  // view: a bite's jolt or a trembling line moves the picture, not the camera the game placed,
  // so what game code reads of the camera (screen points, rays) stays as it was.
  glm::vec3 drawnNudge{0.0f};

  // The first enabled, active camera marked main.
  static Camera* main();
  static const std::vector<Camera*>& all();

  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const;
  glm::mat4 viewMatrix() const;
  // The view as drawn: viewMatrix with drawnNudge added.
  glm::mat4 drawnViewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 viewportToScreenPoint(const glm::vec3& viewport) const;
  glm::vec3 screenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;  // z = distance from the camera
  Ray screenPointToRay(const glm::vec2& screen) const;
  // Whether a world box is inside this camera's view volume.
  bool seesBounds(const glm::vec3& min, const glm::vec3& max) const;
};

}  // namespace bc
