#pragma once
// Hanging lines drawn as line strips: every curve of `cables` becomes one sub-mesh of a single
// mesh, drawn by the object's MeshRenderer with one material slot per curve. The mesh keeps its
// identity and its buffers from frame to frame, so refilling it touches no heap once the curves
// have their sizes.
#include <memory>
#include <vector>

#include "platform/cable/CableCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/geometry/Mesh.h"

namespace bc {
class MeshRenderer;
}

namespace brine {

class Cable : public bc::Behaviour {
 public:
  // The frame the curve points are given in: world points are brought into the object's own
  // frame; own-frame points are drawn as they are.
  enum class Space { World, Own };

  std::vector<bc::CableCurve> cables;
  bc::MaterialPtr cableMatr;
  Space space = Space::World;
  bool firstRun = true;

  void start() override;

  // Refills the line-strip mesh from the curves and gives the renderer its material slots.
  void GenerateMesh();
  // One slot per curve, each holding cableMatr.
  void AssignMaterials();

  // The mesh the curves are drawn into; null before the first GenerateMesh.
  const std::shared_ptr<bc::Mesh>& lineMesh() const { return mesh_; }

 private:
  bc::MeshRenderer& renderer();
  const bc::MaterialPtr& materialToUse();

  std::shared_ptr<bc::Mesh> mesh_;
  bc::MaterialPtr fallbackMaterial_;
};

}  // namespace brine
