#pragma once
// A polyline drawn as a flat ribbon turned toward the main camera, with a width that runs from
// start to end. The ribbon mesh is rebuilt in place each frame.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/geometry/Mesh.h"

namespace bc {

class LineRenderer : public Behaviour {
 public:
  LineRenderer();
  ~LineRenderer() override;

  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  MaterialPtr material;

  void setPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(0, n))); }
  void setPosition(int i, const glm::vec3& p) {
    if (i >= 0 && i < static_cast<int>(positions.size())) positions[static_cast<std::size_t>(i)] = p;
  }

  // Refills the ribbon for a camera at `eye`; the mesh is in world space.
  void buildRibbon(const glm::vec3& eye);
  const Mesh& ribbon() const { return ribbon_; }
  static const std::vector<LineRenderer*>& all();

 private:
  Mesh ribbon_;
};

}  // namespace bc
