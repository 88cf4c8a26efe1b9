#include "platform/core/Math.h"

namespace bc {

glm::quat eulerToQuat(const glm::vec3& d) {
  glm::quat qx = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 quatToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float m12 = m[2][1];
  float x, y, z;
  if (m12 < 0.99999f && m12 > -0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: z and y turn about the same axis, so put it all in y.
    x = m12 <= -0.99999f ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-9f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / len;
  glm::vec3 u = up;
  if (std::fabs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = std::fabs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Columns of the rotation are the object's right, up and forward axes in world space.
  glm::vec3 r = glm::normalize(glm::cross(u, f));
  glm::vec3 realUp = glm::cross(f, r);
  glm::mat3 m(r, realUp, f);
  return glm::normalize(glm::quat_cast(m));
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxStep) {
  glm::vec3 d = target - current;
  float dist = glm::length(d);
  if (dist <= maxStep || dist == 0.0f) return target;
  return current + d / dist * maxStep;
}

float moveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

}  // namespace bc
