/*
 * Registers each renderer for its lifetime, hands out a private copy of the first material on
 * demand and computes a world-space box for the mesh.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace bc {
namespace {
std::vector<MeshRenderer*>& renderers() {
  static auto* list = new std::vector<MeshRenderer*>;  // outlives every component
  return *list;
}
}  // namespace

MeshRenderer::MeshRenderer() { renderers().push_back(this); }
MeshRenderer::~MeshRenderer() { std::erase(renderers(), this); }
const std::vector<MeshRenderer*>& MeshRenderer::all() { return renderers(); }

Material* MeshRenderer::material() {
  if (materials.empty()) return nullptr;
  if (!ownsMaterial_) {
    materials[0] = std::make_shared<Material>(*materials[0]);
    ownsMaterial_ = true;
  }
  return materials[0].get();
}

void MeshRenderer::setMaterial(MaterialPtr m) {
  if (materials.empty()) materials.push_back(std::move(m));
  else materials[0] = std::move(m);
  // The new material may be shared with other renderers, so the next material() call has to copy
  // it again.
  ownsMaterial_ = false;
}

void MeshRenderer::worldBounds(glm::vec3& mn, glm::vec3& mx) const {
  // Without a mesh the box shrinks to a point at the object's position.
  if (!mesh) {
    mn = mx = transform().position();
    return;
  }
  const Bounds& b = mesh->bounds();
  glm::mat4 m = transform().localToWorldMatrix();
  // Transform the box's centre and extents (Arvo's method).
  glm::vec3 c = glm::vec3(m * glm::vec4(b.center(), 1.0f));
  glm::vec3 e = b.extents();
  glm::vec3 ext{0.0f};
  // Absolute values let each local axis only add to the size: a unit cube turned 45 degrees about
  // y gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 as its half extent in x and z.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ext[i] += std::abs(m[j][i]) * e[j];
  mn = c - ext;
  mx = c + ext;
}

}  // namespace bc
