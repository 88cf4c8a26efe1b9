/*
 * Turns a list of points into an eye-facing strip of triangles. Objects register themselves on
 * construction and leave the list on destruction. buildRibbon reads the public positions, widths
 * and colours and refills one mesh, so it has to run again after any of them, or the eye, changes.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace bc {
namespace {
std::vector<LineRenderer*>& lines() {
  static auto* list = new std::vector<LineRenderer*>;  // outlives every component
  return *list;
}
}  // namespace

LineRenderer::LineRenderer() {
  lines().push_back(this);
  ribbon_.name = "LineRibbon";
  ribbon_.subMeshes.resize(1);
  material = std::make_shared<Material>(Shaders::Unlit);
}
LineRenderer::~LineRenderer() { std::erase(lines(), this); }
const std::vector<LineRenderer*>& LineRenderer::all() { return lines(); }

void LineRenderer::buildRibbon(const glm::vec3& eye) {
  ribbon_.clear();
  std::size_t n = positions.size();
  // A single point has no direction and would make n - 1 zero in the division for t.
  if (n < 2) {
    ribbon_.markChanged();
    return;
  }
  glm::mat4 toWorld = useWorldSpace ? glm::mat4(1.0f) : transform().localToWorldMatrix();
  auto world = [&](std::size_t i) { return glm::vec3(toWorld * glm::vec4(positions[i], 1.0f)); };
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec3 p = world(i);
    // Inner points use both neighbours, while the ends use their single segment: points at x = 0,
    // 1, 3 give tangents 1, 3 and 2.
    glm::vec3 tangent = world(std::min(i + 1, n - 1)) - world(i == 0 ? 0 : i - 1);
    glm::vec3 toEye = eye - p;
    glm::vec3 side = glm::cross(tangent, toEye);
    float len = glm::length(side);
    // Repeated points, or a tangent aimed straight at the eye, give a near-zero cross product that
    // cannot be normalized, so a fixed axis stands in.
    side = len > 1e-9f ? side / len : glm::vec3(1, 0, 0);
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
    glm::vec4 c = glm::mix(startColor, endColor, t);
    ribbon_.positions.push_back(p - side * half);
    ribbon_.positions.push_back(p + side * half);
    ribbon_.colors.push_back(c);
    ribbon_.colors.push_back(c);
    ribbon_.normals.push_back(glm::normalize(toEye));
    ribbon_.normals.push_back(glm::normalize(toEye));
    ribbon_.uvs.push_back({t, 0.0f});
    ribbon_.uvs.push_back({t, 1.0f});
  }
  auto& idx = ribbon_.subMeshes[0].indices;
  // Point i owns vertices 2i and 2i + 1, so segment 1 joins vertices 2, 3, 4 and 5.
  for (std::uint32_t i = 0; i + 1 < n; ++i) {
    std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    // Both windings, so the ribbon shows from either side.
    idx.insert(idx.end(), {a, c, b, b, c, d, a, b, c, b, d, c});
  }
  ribbon_.markChanged();
}

}  // namespace bc
