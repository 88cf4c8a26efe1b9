// Renderer visibility is worked out without GL, so headless runs answer it the same way; the UI
// is laid out before it is painted.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace bc {
namespace {

TEST(Visibility, SeenOnlyInsideAnEnabledCamerasViewAndWhileShown) {
  Engine engine;
  NullRenderer renderer;
  RenderSystem render(engine, &renderer, nullptr);
  GameObject* camObj = GameObject::create("Camera");
  auto* cam = camObj->addComponent<Camera>();
  camObj->transform().setPosition({0, 0, -10});  // looking along +z at the origin

  auto makeCube = [](const char* name, glm::vec3 at) {
    GameObject* o = GameObject::create(name);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = Primitives::get(PrimitiveType::Cube);
    r->materials.push_back(std::make_shared<Material>());
    o->transform().setPosition(at);
    return r;
  };
  MeshRenderer* ahead = makeCube("Ahead", {0, 0, 0});
  MeshRenderer* behind = makeCube("Behind", {0, 0, -20});
  MeshRenderer* aside = makeCube("Aside", {200, 0, 0});
  MeshRenderer* farAway = makeCube("Far", {0, 0, 2000});
  MeshRenderer* edge = makeCube("Edge", {5.8f, 0, 0});  // straddles the right edge at 16:9

  engine.tick(0.016f);
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(aside->isVisible());
  EXPECT_FALSE(farAway->isVisible());
  EXPECT_TRUE(edge->isVisible());
  EXPECT_EQ(renderer.stats().drawCalls, 2);

  ahead->gameObject().setActive(false);
  engine.tick(0.016f);
  EXPECT_FALSE(ahead->isVisible());

  ahead->gameObject().setActive(true);
  cam->setEnabled(false);
  engine.tick(0.016f);
  EXPECT_FALSE(ahead->isVisible());
}

TEST(Visibility, WorldToScreenAndBack) {
  Engine engine;
  engine.screen().width = 1280;
  engine.screen().height = 720;
  GameObject* camObj = GameObject::create("Camera");
  auto* cam = camObj->addComponent<Camera>();
  camObj->transform().setPosition({0, 0, -10});
  glm::vec3 centre = cam->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // Up and right in the world are up and right on the screen (origin bottom left).
  glm::vec3 upRight = cam->worldToScreenPoint({1, 1, 0});
  EXPECT_GT(upRight.x, 640.0f);
  EXPECT_GT(upRight.y, 360.0f);
  glm::vec3 back = cam->viewportToWorldPoint(cam->worldToViewportPoint({1, 1, 0}));
  EXPECT_NEAR(back.x, 1.0f, 1e-3f);
  EXPECT_NEAR(back.y, 1.0f, 1e-3f);
  EXPECT_NEAR(back.z, 0.0f, 1e-3f);
  glm::vec3 vp = cam->viewportToScreenPoint({0.5f, 0.25f, 0});
  EXPECT_FLOAT_EQ(vp.x, 640.0f);
  EXPECT_FLOAT_EQ(vp.y, 180.0f);
}


// A panel opened during the frame (by a routine or an update) is painted where the layout puts
// it in that same frame, never for a frame at its old place or size.
class OpensPanel : public Behaviour {
 public:
  GameObject* panel = nullptr;
  void update() override {
    panel->setActive(true);
    panel->getComponent<UiRect>()->place({0.5f, 0.5f}, {0, 0}, {400, 200});
  }
};

TEST(UiPaint, APanelOpenedDuringTheFrameIsPaintedLaidOut) {
  Engine engine;
  NullRenderer renderer;
  UiSystem ui(engine);
  RenderSystem render(engine, &renderer, &ui);
  GameObject* root = GameObject::create("Canvas");
  root->addComponent<Canvas>();
  root->addComponent<UiRect>();
  GameObject* panel = GameObject::create("Panel", root);
  panel->addComponent<UiRect>()->place({0.0f, 0.0f}, {0, 0}, {10, 10});
  panel->setActive(false);
  root->addComponent<OpensPanel>()->panel = panel;
  UiRectF painted;
  render.setUiPainters([&](UiSystem&, RenderFrame&, const Screen&) { painted = panel->getComponent<UiRect>()->rect; },
                       [](RenderFrame&, const Screen&) {});
  engine.tick(0.016f);
  EXPECT_FLOAT_EQ(painted.w, 400.0f);
  EXPECT_FLOAT_EQ(painted.h, 200.0f);
  EXPECT_FLOAT_EQ(painted.x + painted.w * 0.5f, root->getComponent<UiRect>()->rect.w * 0.5f);
}

}  // namespace
}  // namespace bc
