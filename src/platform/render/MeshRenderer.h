#pragma once
// Draws a mesh with one material per sub-mesh (the last material serves the rest). Visibility is
// computed each frame without GL: seen when its world bounds meet an enabled camera's view.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/geometry/Mesh.h"

namespace bc {

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::vector<MaterialPtr> materials;

  // The first material as shared with other renderers.
  Material* sharedMaterial() const { return materials.empty() ? nullptr : materials[0].get(); }
  // This renderer's own first material: copied on first use, so changes touch only this one.
  Material* material();
  void setMaterial(MaterialPtr m);

  bool isVisible() const { return visible_; }
  // World-space box around the mesh.
  void worldBounds(glm::vec3& min, glm::vec3& max) const;

  static const std::vector<MeshRenderer*>& all();
  void setVisible(bool v) { visible_ = v; }

 private:
  bool visible_ = false;
  bool ownsMaterial_ = false;
};

}  // namespace bc
