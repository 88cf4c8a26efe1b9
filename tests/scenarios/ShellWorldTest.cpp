// The live world behind the shell's screens is built only where frames are drawn, after the
// first frames, and then replaces the flat backdrop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Widgets.h"
#include "scenes/ShellWorld.h"

namespace brine {
namespace {

// Checks the live world from two sides. A full headless run must keep the flat backdrop, and
// look() gathers what its scene holds. Screen sets up a bare engine with a camera, a canvas and a
// backdrop, where ShellWorld does build: some frames in, it turns the camera to the skybox and
// then fades the backdrop out. Its horizon value decides the camera's pitch, and without a camera
// it builds nothing.
struct Seen {
  bool world = false;
  bool backdropShown = false;
  bool skyCamera = false;
};

// The flags start false and are only ever raised, so one matching object anywhere is enough.
Seen look(const testing::GameRun& run) {
  Seen s;
  run.runtime->engine().forEachObject([&](bc::GameObject& o) {
    if (o.name() == "ShellWorld") s.world = true;
    if (o.name() == "Backdrop" && o.activeInHierarchy()) s.backdropShown = true;
    if (auto* cam = o.getComponent<bc::Camera>(); cam && cam->clearFlags == bc::CameraClear::Skybox) s.skyCamera = true;
  });
  return s;
}

TEST(ShellWorld, HeadlessBuildsNoWorldAndKeepsTheBackdrop) {
  testing::GameRun run;
  ASSERT_EQ(run.play("wait 2\nquit\n", -1, "MainMenu"), 0);
  const Seen s = look(run);
  EXPECT_FALSE(s.world);
  EXPECT_TRUE(s.backdropShown);
  EXPECT_FALSE(s.skyCamera);
}

// Where frames are drawn (a bare engine here: no renderer says otherwise).
struct Screen {
  // Declared first, so it exists before the constructor creates objects, which are made without
  // naming an engine.
  bc::Engine engine;
  // Stays null when the screen is made without a camera.
  bc::Camera* camera = nullptr;
  bc::GameObject* backdrop = nullptr;
  ShellWorld* world = nullptr;

  explicit Screen(float horizon, bool withCamera = true) {
    bc::Log::setEcho(false);
    if (withCamera) {
      camera = bc::GameObject::create("Main Camera")->addComponent<bc::Camera>();
      camera->isMainCamera = true;
      camera->clearFlags = bc::CameraClear::SolidColor;
    }
    bc::GameObject* canvas = bc::GameObject::create("Canvas");
    backdrop = bc::GameObject::create("Backdrop", canvas);
    backdrop->addComponent<bc::Image>();
    world = canvas->addComponent<ShellWorld>();
    // Set before the first tick, so the world is built with it.
    world->horizon = horizon;
  }
  // The skybox is a global setting; left in place it would be seen by the next Screen.
  ~Screen() { bc::RenderSettings::setSkybox(nullptr); }
  void run(float seconds) {
    // Whole frames only: 0.1 seconds gives 6 ticks and 1/60 gives one.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.tick(1.0f / 60.0f);
  }
};

TEST(ShellWorld, IsBuiltAfterTheFirstFramesThenTheBackdropFadesAndGoes) {
  Screen s(0.5f);
  s.run(1.0f / 60.0f);
  EXPECT_FALSE(s.world->built()) << "the first frame does not wait for the world";
  EXPECT_EQ(s.camera->clearFlags, bc::CameraClear::SolidColor);
  // Six more frames, seven in all: enough to build the world but not to finish the fade.
  s.run(0.1f);
  EXPECT_TRUE(s.world->built());
  EXPECT_EQ(s.camera->clearFlags, bc::CameraClear::Skybox);
  ASSERT_NE(bc::RenderSettings::skybox(), nullptr);
  EXPECT_TRUE(s.backdrop->activeSelf()) << "still fading";
  s.run(1.0f);
  EXPECT_FALSE(s.backdrop->activeSelf());
  EXPECT_NE(s.engine.findObject("ShellWorld"), nullptr);
}

TEST(ShellWorld, PutsTheSeaLineWhereTheBackdropHadIt) {
  // The sea line's place from the top and the camera's pitch that puts it there (down < 0).
  const struct {
    // In degrees: a sea line above the middle (0.34) needs the camera to look down, one below it
    // (0.56) up.
    float horizon;
    float lookUp;
  } cases[] = {{0.5f, 0.0f}, {0.34f, -10.47f}, {0.56f, 3.97f}};
  for (const auto& c : cases) {
    Screen s(c.horizon);
    s.run(0.2f);
    const glm::vec3 forward = s.camera->transform().forward();
    // The forward vector has length one, so the arcsine of its y is the pitch: -0.1817 gives
    // -10.47 degrees.
    EXPECT_NEAR(glm::degrees(std::asin(forward.y)), c.lookUp, 0.05f) << "horizon " << c.horizon;
  }
}

TEST(ShellWorld, WithoutACameraOfItsOwnKeepsTheBackdrop) {
  Screen s(0.34f, false);
  // 90 frames, more than the 67 after which the test with a camera finds the backdrop gone.
  s.run(1.5f);
  EXPECT_TRUE(s.backdrop->activeSelf());
  EXPECT_EQ(s.engine.findObject("ShellWorld"), nullptr);
}

}  // namespace
}  // namespace brine
