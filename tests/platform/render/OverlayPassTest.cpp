// A near camera drawn over the main one from the same place is kept to the screen box of what
// only it can show (nearer than the main camera's near plane, or blended and so drawn twice).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"

namespace bc {
namespace {

// The game's two cameras: the main one and the near one drawn over it, both standing at
// (0, 0, -10) and looking along +z.
struct TwoCameras {
  Engine engine;
  NullRenderer renderer;
  RenderSystem render{engine, &renderer, nullptr};
  TwoCameras() {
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
  }
  const CameraPass& overlay() {
    engine.tick(0.016f);
    const RenderFrame& frame = render.frame();
    EXPECT_EQ(frame.cameraCount, 2u);
    return frame.cameras[1];
  }
};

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
  TwoCameras scene;
  GameObject* cube = GameObject::create("Cube");
  auto* r = cube->addComponent<MeshRenderer>();
  r->mesh = Primitives::get(PrimitiveType::Cube);
  auto material = std::make_shared<Material>(c.blended ? Shaders::Transparent : Shaders::Standard);
  if (c.blended) material->renderQueue = RenderQueue::Transparent;
  r->materials.push_back(material);
  cube->transform().setPosition(c.position);
  cube->transform().setLocalScale(c.scale);

  const CameraPass& over = scene.overlay();
  EXPECT_EQ(scene.render.frame().cameras[0].drawArea, glm::vec4(0, 0, 1, 1)) << "the main pass is never limited";
  EXPECT_EQ(over.items.size(), c.drawn ? 1u : 0u);
  const glm::vec4 area = over.drawArea;
  if (!c.drawn) {
    EXPECT_EQ(area, glm::vec4(0.0f));
    return;
  }
  // The cube sits in the middle of the view: its box holds the centre (and, unless the cube
  // holds the camera too, not the whole view).
  EXPECT_LT(area.x, 0.5f);
  EXPECT_GT(area.x + area.z, 0.5f);
  EXPECT_LT(area.y, 0.5f);
  EXPECT_GT(area.y + area.w, 0.5f);
  const bool holdsCamera = glm::all(glm::lessThanEqual(glm::abs(glm::vec3(0, 0, -10) - c.position), c.scale * 0.5f));
  if (!holdsCamera) {
    EXPECT_LT(area.z * area.w, 0.9f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayPass,
    ::testing::Values(OverlayCase{"WithinBothRanges", {0, 0, -5}, {1, 1, 1}, false, false},
                      OverlayCase{"NearerThanTheMainNearPlane", {0, 0, -9.8f}, {0.05f, 0.05f, 0.1f}, false, true},
                      OverlayCase{"Blended", {0, 0, -5}, {1, 1, 1}, true, true},
                      // A wide floor under the camera reaches its near plane, but out of view.
                      OverlayCase{"FloorUnderTheCamera", {0, -3, 0}, {100, 1, 100}, false, false},
                      // A sea whose box holds the camera (among the waves) may have a surface
                      // right before the lens, though no side of the box is near.
                      OverlayCase{"BoxHoldingTheCamera", {0, 0, 0}, {100, 2, 100}, false, true}),
    [](const ::testing::TestParamInfo<OverlayCase>& entry) { return std::string(entry.param.name); });

// The fishing line runs from beside the camera out into the view: its world box holds the
// camera, and so the near range in view, but the line itself passes there out of view. Only a
// line that is in view that near makes the near pass draw, and then around the line alone.
// Both kinds of line: a ribbon of triangles and a strip drawn as lines (the cable).
TEST(OverlayPass, ALineCountsWhereItIsNotWhereItsBoxIs) {
  struct Case {
    const char* line;
    glm::vec3 from;
    bool drawn;
  } cases[] = {
      {"from beside and below the camera", {0.5f, -0.3f, -9.9f}, false},
      {"from just in front of the lens", {0.01f, 0.0f, -9.9f}, true},
  };
  for (bool strip : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(strip ? "strip " : "ribbon ") + c.line);
      TwoCameras scene;
      auto material = std::make_shared<Material>(Shaders::Line);
      if (strip) {
        // A width below a pixel is drawn a pixel wide, and boxed so.
        material->setFloat("_LineWidth", -10.0f);
        auto* r = GameObject::create("Cable")->addComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>();
        r->mesh->positions = {c.from, {0.0f, 0.0f, 0.0f}};
        r->mesh->subMeshes.resize(1);
        r->mesh->subMeshes[0].topology = Topology::LineStrip;
        r->mesh->subMeshes[0].indices = {0, 1};
        r->mesh->markChanged();
        r->materials.push_back(material);
      } else {
        auto* line = GameObject::create("Line")->addComponent<LineRenderer>();
        line->positions = {c.from, {0.0f, 0.0f, 0.0f}};
        line->startWidth = line->endWidth = 0.002f;
        line->material = material;
      }
      const CameraPass& over = scene.overlay();
      EXPECT_EQ(over.items.size(), c.drawn ? 1u : 0u);
      if (c.drawn) {
        // Out from the lens the line runs toward the middle of the view and keeps near it.
        EXPECT_GT(over.drawArea.z, 0.0f);
        EXPECT_LT(over.drawArea.y, 0.5f);
        EXPECT_GT(over.drawArea.y + over.drawArea.w, 0.5f);
      } else {
        EXPECT_EQ(over.drawArea, glm::vec4(0.0f));
      }
    }
  }
}

}  // namespace
}  // namespace bc
