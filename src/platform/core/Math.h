#pragma once
// The game's numbers live in a left-handed, y-up world: +x right, +y up, +z forward, angles in
// degrees. glm's rotation formulas, applied to these components unchanged, give exactly that
// world's behaviour (a positive x angle tilts +z down, a positive y angle turns +z toward +x), so
// the engine only has to pick the left-handed look-at and projection.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bc {

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Euler angles (x, y, z) in degrees rotate about z first, then x, then y.
glm::quat eulerToQuat(const glm::vec3& degrees);
// Angles in [0, 360), as a player-facing inspector would show them.
glm::vec3 quatToEuler(const glm::quat& q);

// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

// Moves `current` toward `target` by at most `maxStep`, never past it.
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxStep);
float moveTowards(float current, float target, float maxStep);

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Wraps degrees into [0, 360).
inline float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace bc
