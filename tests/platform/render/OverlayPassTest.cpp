// A near camera drawn over the main one from the same place is kept to the screen box of what
// only it can show (nearer than the main camera's near plane, or blended and so drawn twice).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"

namespace bc {
namespace {

struct OverlayCase {
  const char* name;
  glm::vec3 position;  // the camera stands at (0, 0, -10) looking along +z
  glm::vec3 scale;
  bool blended;
  bool drawn;  // whether the near pass keeps the cube and an area around it
};

class OverlayPass : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayPass, KeepsOnlyWhatItAloneShows) {
  const OverlayCase& c = GetParam();
  Engine engine;
  NullRenderer renderer;
  RenderSystem render(engine, &renderer, nullptr);
  auto place = [](Camera& cam) { cam.transform().setPosition({0, 0, -10}); };
  auto* main = GameObject::create("Main")->addComponent<Camera>();
  place(*main);
  main->nearClip = 0.3f;
  auto* nearCam = GameObject::create("Near")->addComponent<Camera>();
  place(*nearCam);
  nearCam->clearFlags = CameraClear::DepthOnly;
  nearCam->depth = 1.0f;
  nearCam->nearClip = 0.05f;
  nearCam->farClip = 14.0f;

  GameObject* cube = GameObject::create("Cube");
  auto* r = cube->addComponent<MeshRenderer>();
  r->mesh = Primitives::get(PrimitiveType::Cube);
  auto material = std::make_shared<Material>(c.blended ? Shaders::Transparent : Shaders::Standard);
  if (c.blended) material->renderQueue = RenderQueue::Transparent;
  r->materials.push_back(material);
  cube->transform().setPosition(c.position);
  cube->transform().setLocalScale(c.scale);

  engine.tick(0.016f);
  const RenderFrame& frame = render.frame();
  ASSERT_EQ(frame.cameraCount, 2u);
  EXPECT_EQ(frame.cameras[0].drawArea, glm::vec4(0, 0, 1, 1)) << "the main pass is never limited";
  const CameraPass& over = frame.cameras[1];
  EXPECT_EQ(over.items.size(), c.drawn ? 1u : 0u);
  const glm::vec4 area = over.drawArea;
  if (!c.drawn) {
    EXPECT_EQ(area, glm::vec4(0.0f));
    return;
  }
  // The cube sits in the middle of the view: its box holds the centre and not the whole view.
  EXPECT_LT(area.x, 0.5f);
  EXPECT_GT(area.x + area.z, 0.5f);
  EXPECT_LT(area.y, 0.5f);
  EXPECT_GT(area.y + area.w, 0.5f);
  EXPECT_LT(area.z * area.w, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayPass,
    ::testing::Values(OverlayCase{"WithinBothRanges", {0, 0, -5}, {1, 1, 1}, false, false},
                      OverlayCase{"NearerThanTheMainNearPlane", {0, 0, -9.8f}, {0.05f, 0.05f, 0.1f}, false, true},
                      OverlayCase{"Blended", {0, 0, -5}, {1, 1, 1}, true, true},
                      // A wide floor under the camera reaches its near plane, but out of view.
                      OverlayCase{"FloorUnderTheCamera", {0, -3, 0}, {100, 1, 100}, false, false}),
    [](const ::testing::TestParamInfo<OverlayCase>& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace bc
