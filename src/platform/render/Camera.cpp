/*
 * Keeps a list of live cameras and converts points between world, viewport and screen space.
 * Viewport x and y run from 0 to 1 across the camera's rect, screen values are pixels of the whole
 * screen, and z stays the distance along the camera's forward axis. The conversions and the bounds
 * test share viewMatrix() and projectionMatrix(), while screen size comes from the current Engine,
 * or 1280 by 720 without one.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/Frustum.h"

namespace bc {
namespace {
std::vector<Camera*>& cameras() {
  static auto* list = new std::vector<Camera*>;  // outlives every component
  return *list;
}
}  // namespace

Camera::Camera() { cameras().push_back(this); }
Camera::~Camera() { std::erase(cameras(), this); }

const std::vector<Camera*>& Camera::all() { return cameras(); }

// With several candidates the earliest constructed wins, as erasing keeps the list's order.
Camera* Camera::main() {
  for (Camera* c : cameras())
    if (c->isMainCamera && c->isActiveAndEnabled()) return c;
  return nullptr;
}

float Camera::pixelWidth() const {
  Engine* e = Engine::current();
  return (e ? static_cast<float>(e->screen().width) : 1280.0f) * rect.z;
}
float Camera::pixelHeight() const {
  Engine* e = Engine::current();
  return (e ? static_cast<float>(e->screen().height) : 720.0f) * rect.w;
}
float Camera::aspect() const {
  float h = pixelHeight();
  // A rect or screen of zero height would otherwise divide by zero.
  return h > 0.0f ? pixelWidth() / h : 16.0f / 9.0f;
}

glm::mat4 Camera::viewMatrix() const {
  // The inverse of the camera's placement, without scale.
  glm::mat4 m = glm::mat4_cast(transform().rotation());
  m[3] = glm::vec4(transform().position(), 1.0f);
  return glm::inverse(m);
}

glm::mat4 Camera::drawnViewMatrix() const {
  // The nudge multiplies on the right, so it turns about the camera's own axes. Point conversions
  // use viewMatrix() and don't see it.
  if (drawnNudge == glm::vec3(0.0f)) return viewMatrix();
  glm::mat4 m = glm::mat4_cast(transform().rotation() * eulerToQuat(drawnNudge));
  m[3] = glm::vec4(transform().position(), 1.0f);
  return glm::inverse(m);
}

float Camera::verticalFieldOfView() const {
  const float a = aspect();
  if (keepWidthBelowAspect <= 0.0f || a <= 0.0f || a >= keepWidthBelowAspect) return fieldOfView;
  // Scaling the half-angle tangent by the aspect ratio keeps the horizontal view constant on
  // narrow screens. With fieldOfView 60, a threshold of 2 and an aspect of 1, 0.577 becomes 1.155,
  // giving about 98 degrees.
  const float halfTan = std::tan(fieldOfView * kDegToRad * 0.5f) * keepWidthBelowAspect / a;
  return 2.0f * std::atan(halfTan) / kDegToRad;
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(verticalFieldOfView() * kDegToRad, aspect(), nearClip, farClip);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  // w is zero for a point in the camera's own plane. Behind the camera it is negative, which
  // mirrors x and y, so check that z is positive before using them.
  float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

glm::vec3 Camera::viewportToScreenPoint(const glm::vec3& v) const {
  Engine* e = Engine::current();
  float sw = e ? static_cast<float>(e->screen().width) : 1280.0f;
  float sh = e ? static_cast<float>(e->screen().height) : 720.0f;
  // For a rect covering the right half of a 1280 by 720 screen, the viewport centre maps to (0.5 +
  // 0.5 * 0.5) * 1280 = 960 and 360.
  return {(rect.x + v.x * rect.z) * sw, (rect.y + v.y * rect.w) * sh, v.z};
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& s) const {
  Engine* e = Engine::current();
  float sw = e ? static_cast<float>(e->screen().width) : 1280.0f;
  float sh = e ? static_cast<float>(e->screen().height) : 720.0f;
  return {(s.x / sw - rect.x) / rect.z, (s.y / sh - rect.y) / rect.w, s.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& v) const {
  glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
  // Depths -1 and 1 are the near and far planes in the range perspectiveLH_NO produces; changing
  // the projection's depth range means changing these too.
  glm::vec4 nearP = inv * glm::vec4(v.x * 2 - 1, v.y * 2 - 1, -1, 1);
  glm::vec4 farP = inv * glm::vec4(v.x * 2 - 1, v.y * 2 - 1, 1, 1);
  glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
  glm::vec3 dir = glm::normalize(b - a);
  // z is a distance along the camera's forward axis.
  glm::vec3 fwd = transform().forward();
  float along = glm::dot(dir, fwd);
  glm::vec3 origin = transform().position();
  // Dividing by the cosine to the forward axis turns depth into length along the slanted ray:
  // depth 10 at cosine 0.8 travels 12.5.
  return origin + dir * (along > 1e-6f ? v.z / along : v.z);
}

Ray Camera::screenPointToRay(const glm::vec2& s) const {
  glm::vec3 v = screenToViewportPoint(glm::vec3(s, 0.0f));
  // Any positive depth would do, as only the direction is kept.
  glm::vec3 p = viewportToWorldPoint(glm::vec3(v.x, v.y, 1.0f));
  Ray r;
  r.origin = transform().position();
  r.direction = glm::normalize(p - r.origin);
  return r;
}

bool Camera::seesBounds(const glm::vec3& mn, const glm::vec3& mx) const {
  return Frustum(projectionMatrix() * viewMatrix()).overlaps(mn, mx);
}

}  // namespace bc
