#include "content/models/FightProps.h"

#include "content/models/MeshKit.h"

namespace brine::models {

std::shared_ptr<bc::Mesh> floatMesh() {
  MeshKit kit;
  // A red-topped float with a white belly and a short antenna the line ties to.
  kit.ellipsoid({0.0f, 0.05f, 0.0f}, {0.075f, 0.07f, 0.075f}, rgb(226, 52, 40), 12);
  kit.ellipsoid({0.0f, -0.03f, 0.0f}, {0.07f, 0.06f, 0.07f}, rgb(246, 244, 236), 12);
  kit.tube({0.0f, 0.1f, 0.0f}, {0.0f, 0.2f, 0.0f}, 0.012f, 0.008f, 6, rgb(250, 214, 60));
  return kit.build("Float");
}

std::shared_ptr<bc::Mesh> fishShadowMesh() {
  MeshKit kit;
  const glm::vec4 shade = rgb(4, 18, 30, 0.6f);
  kit.ellipsoid({0.0f, 0.0f, -0.42f}, {0.14f, 0.004f, 0.42f}, shade, 14);
  kit.triangle({0.0f, 0.0f, -0.78f}, {-0.14f, 0.0f, -1.0f}, {0.14f, 0.0f, -1.0f}, shade, {0.0f, 1.0f, 0.0f});  // the tail
  return kit.build("FishShadow");
}

}  // namespace brine::models
