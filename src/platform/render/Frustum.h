#pragma once
// The view volume of a clip transform (projection * view, times a model matrix to test boxes in
// that model's own space), as six planes (Gribb-Hartmann; clip z in [-1, 1]).
#include <array>

#include <glm/glm.hpp>

namespace bc {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& clipFromSpace) {
    const glm::mat4 m = glm::transpose(clipFromSpace);
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  }

  // False only when the box lies wholly outside one plane (so a few boxes near corners pass).
  bool overlaps(const glm::vec3& min, const glm::vec3& max) const {
    for (const glm::vec4& p : planes_) {
      const glm::vec3 farthest{p.x >= 0.0f ? max.x : min.x, p.y >= 0.0f ? max.y : min.y, p.z >= 0.0f ? max.z : min.z};
      if (glm::dot(glm::vec3(p), farthest) + p.w < 0.0f) return false;
    }
    return true;
  }

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace bc
