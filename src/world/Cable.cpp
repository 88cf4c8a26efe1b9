/*
 * Joins the points and colours of all curves into one mesh and gives each curve its own line strip
 * within it. GenerateMesh runs at start and can be called again to refill the same mesh. It
 * finishes with AssignMaterials, which keeps the material slots equal in number to the sub-meshes.
 */
#include "world/Cable.h"

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace brine {

void Cable::start() { GenerateMesh(); }

bc::MeshRenderer& Cable::renderer() {
  if (auto* r = gameObject().getComponent<bc::MeshRenderer>()) return *r;
  // Scene data that forgot the renderer still gets a drawn line.
  bc::logLine("Cable: " + gameObject().path() + " has no MeshRenderer; adding one");
  return *gameObject().addComponent<bc::MeshRenderer>();
}

const bc::MaterialPtr& Cable::materialToUse() {
  if (cableMatr) return cableMatr;
  // Built and logged once, then kept, so repeated refills neither allocate another material nor
  // fill the log.
  if (!fallbackMaterial_) {
    bc::logLine("Cable: " + gameObject().path() + " has no cableMatr; drawing with a plain line material");
    fallbackMaterial_ = std::make_shared<bc::Material>(bc::Shaders::Line);
  }
  return fallbackMaterial_;
}

void Cable::GenerateMesh() {
  bc::MeshRenderer& r = renderer();
  if (!r.mesh) {
    r.mesh = std::make_shared<bc::Mesh>();
    r.mesh->name = "Cable";
  }
  mesh_ = r.mesh;
  bc::Mesh& mesh = *mesh_;
  // A mesh already on the renderer is taken over, and its former contents are dropped here.
  mesh.clear();

  const std::size_t curveCount = cables.size();
  mesh.subMeshes.resize(curveCount);

  if (firstRun) {
    for (bc::CableCurve& curve : cables) curve.setRegenerate(true);
    firstRun = false;
  }

  for (bc::CableCurve& curve : cables) {
    const std::vector<glm::vec3>& points = curve.points();
    const std::vector<glm::vec4>& colours = curve.colours();
    mesh.positions.insert(mesh.positions.end(), points.begin(), points.end());
    mesh.colors.insert(mesh.colors.end(), colours.begin(), colours.end());
  }

  if (space == Space::World) {
    const glm::mat4 worldToLocal = transform().worldToLocalMatrix();
    for (glm::vec3& p : mesh.positions) p = glm::vec3(worldToLocal * glm::vec4(p, 1.0f));
  }

  std::uint32_t first = 0;
  for (std::size_t k = 0; k < curveCount; ++k) {
    bc::SubMesh& sub = mesh.subMeshes[k];
    sub.topology = bc::Topology::LineStrip;
    const auto count = static_cast<std::uint32_t>(cables[k].stepCount());
    sub.indices.resize(count);
    // Indices continue across curves: step counts of 10 and 5 give 0 to 9 and 10 to 14. This
    // relies on stepCount matching the number of points copied above.
    for (std::uint32_t i = 0; i < count; ++i) sub.indices[i] = first + i;
    first += count;
  }

  mesh.markChanged();
  AssignMaterials();
}

void Cable::AssignMaterials() {
  bc::MeshRenderer& r = renderer();
  // With no curves there is nothing to draw, so the fallback material is neither built nor logged.
  const bc::MaterialPtr& material = cables.empty() ? cableMatr : materialToUse();
  r.materials.resize(cables.size());
  for (bc::MaterialPtr& slot : r.materials) slot = material;
}

}  // namespace brine
