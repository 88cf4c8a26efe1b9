// The small scene behaviours: the trailing camera, spinning, stopping an animator, timed
// removal, the driving car and the frame-rate label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"
#include "shell/GameServices.h"
#include "world/AxisRotator.h"
#include "world/DeactiveAnimatorOfCaughtFishBiat.h"
#include "world/DestroyTimed.h"
#include "world/FpsDisplay.h"
#include "world/RunCar.h"
#include "world/SmoothFollow.h"

namespace brine {
namespace {

struct Stage {
  bc::Engine engine;
  Stage() { bc::Log::setEcho(false); }
  // Rounding to the nearest frame count matters because a quotient such as 0.98 / 0.02 may land
  // just under 49 in floating point, and truncation would then lose a frame.
  void run(float seconds, float dt = 0.02f) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine.tick(dt);
  }
};

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct FollowCase {
  float damping;
  int steps;
  float remaining;  // share of the way still to go
};

TEST(SmoothFollow, MovesAShareOfTheWayEachPhysicsStep) {
  // Each step covers damping times 0.02 of the remaining way, and never more than all of it.
  // Damping 5 leaves 0.9 after one step and 0.9 * 0.9 = 0.81 after two; damping 80 would cover 1.6
  // of the way, so it arrives exactly and leaves 0.
  const FollowCase cases[] = {{5.0f, 1, 0.9f}, {5.0f, 2, 0.81f}, {10.0f, 1, 0.8f}, {80.0f, 1, 0.0f}};
  for (const FollowCase& c : cases) {
    Stage s;
    bc::GameObject* target = bc::GameObject::create("Target");
    target->transform().setPosition({0.0f, 1.0f, 0.0f});
    target->transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x, so "behind" is -x
    bc::GameObject* cam = bc::GameObject::create("Camera");
    cam->transform().setPosition({-3.0f, 4.0f, 10.0f});
    auto* follow = cam->addComponent<SmoothFollow>();
    follow->target = target;
    follow->damping = c.damping;
    s.engine.tick(0.02f);  // starts it; its first physics step comes next frame
    s.run(0.02f * static_cast<float>(c.steps));
    // The resting place is 3 behind the target and 3 above its height of 1. The start differs from
    // it only in z, so with 0.9 remaining the camera should stand at z = 9.
    const glm::vec3 wanted(-3.0f, 4.0f, 0.0f);
    const glm::vec3 start(-3.0f, 4.0f, 10.0f);
    expectNear(cam->transform().position(), wanted + (start - wanted) * c.remaining, 1e-4f,
               "damping " + std::to_string(c.damping));
  }
}

TEST(SmoothFollow, TurnsToFaceTheTargetAtOnceOrGradually) {
  for (bool smooth : {false, true}) {
    Stage s;
    bc::GameObject* target = bc::GameObject::create("Target");
    bc::GameObject* cam = bc::GameObject::create("Camera");
    // This is already the resting place behind and above an unturned target, so the camera has no
    // distance to cover and only its rotation is tested.
    cam->transform().setPosition({0.0f, 3.0f, -3.0f});
    auto* follow = cam->addComponent<SmoothFollow>();
    follow->target = target;
    follow->smoothRotation = smooth;
    // Two frames: one to start the component and one for its first physics step. From a level view
    // the alignment begins near 0.71, so a gradual turn must still be below 0.99 here while an
    // immediate one is complete.
    s.run(0.04f);
    const glm::vec3 facing = glm::normalize(glm::vec3(0.0f, -3.0f, 3.0f));
    const float alignment = glm::dot(cam->transform().forward(), facing);
    if (smooth)
      EXPECT_LT(alignment, 0.99f);
    else
      EXPECT_NEAR(alignment, 1.0f, 1e-5f);
    s.run(2.0f);
    EXPECT_NEAR(glm::dot(cam->transform().forward(), facing), 1.0f, 1e-4f) << "smooth " << smooth;
  }
}

struct SpinCase {
  glm::vec3 axis;
  float smooth;
  float seconds;
  glm::vec3 forward;
};

// The turn in degrees is axis times smooth times seconds. The second case gives 90 * 2 * 1 = 180,
// which faces backwards, and the last gives -45 * 1 * 2 = -90, which faces -x.
TEST(AxisRotator, SpinsAboutItsOwnAxes) {
  const SpinCase cases[] = {
      {{0.0f, 90.0f, 0.0f}, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
      {{0.0f, 90.0f, 0.0f}, 2.0f, 1.0f, {0.0f, 0.0f, -1.0f}},
      {{90.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {0.0f, -1.0f, 0.0f}},  // a positive x angle tips forward down
      {{0.0f, -45.0f, 0.0f}, 1.0f, 2.0f, {-1.0f, 0.0f, 0.0f}},
  };
  for (const SpinCase& c : cases) {
    Stage s;
    bc::GameObject* o = bc::GameObject::create("Spinner");
    auto* spin = o->addComponent<AxisRotator>();
    spin->Axis = c.axis;
    spin->smooth = c.smooth;
    // A frame of zero length comes first so that the component can start without turning; the
    // frames of the run then add up to the whole angle.
    s.engine.tick(0.0f);
    s.run(c.seconds);
    expectNear(o->transform().forward(), c.forward, 1e-3f, "axis y " + std::to_string(c.axis.y));
  }
}

TEST(AxisRotator, TurnsInItsParentsFrame) {
  Stage s;
  bc::GameObject* parent = bc::GameObject::create("Parent");
  // Rolling the parent takes its y and right axes away from the world's. A spin about the world's
  // y would end facing world +x and fail the check below.
  parent->transform().setEulerAngles({0.0f, 0.0f, 90.0f});
  bc::GameObject* o = bc::GameObject::create("Spinner", parent);
  o->addComponent<AxisRotator>()->Axis = {0.0f, 90.0f, 0.0f};
  s.engine.tick(0.0f);
  s.run(1.0f);
  // A quarter turn about its own (tilted) y axis brings its forward onto its local +x.
  expectNear(o->transform().forward(), parent->transform().right(), 1e-3f, "tilted spin");
}

TEST(DeactiveAnimatorOfCaughtFishBiat, SwitchesOffTheAnimatorForGood) {
  Stage s;
  bc::GameObject* fish = bc::GameObject::create("Fish");
  auto* animator = fish->addComponent<bc::Animator>();
  auto* stopper = fish->addComponent<DeactiveAnimatorOfCaughtFishBiat>();
  s.run(0.1f);
  EXPECT_TRUE(animator->enabled());
  stopper->DeactivateAnimator();
  EXPECT_FALSE(animator->enabled());
  // More frames run after the switch to show that no later update turns the animator back on.
  s.run(0.1f);
  EXPECT_FALSE(animator->enabled());

  // Nothing to switch off: nothing happens.
  bc::GameObject* bare = bc::GameObject::create("Bait");
  // This object has no Animator, so the call only has to return without failing; there is no state
  // to check.
  bare->addComponent<DeactiveAnimatorOfCaughtFishBiat>()->DeactivateAnimator();
}

TEST(DestroyTimed, RemovesItsObjectAfterItsTime) {
  Stage s;
  // The Ref turns false once its object is destroyed, so it can be tested afterwards, where a raw
  // pointer would be left dangling.
  bc::Ref<bc::GameObject> spray = bc::GameObject::create("Spray");
  spray->addComponent<DestroyTimed>()->time = 1.0f;
  // The checks fall on either side of the deadline, at 0.98 and 1.04 seconds, so a frame's
  // difference in when the countdown starts does not decide the result.
  s.run(0.98f);
  EXPECT_TRUE(spray);
  s.run(0.06f);
  EXPECT_FALSE(spray);
}

TEST(DestroyTimed, HiddenOrShownTheObjectGoesAtItsTime) {
  Stage s;
  // Hidden past its time: it goes while hidden, and its watcher with it.
  bc::Ref<bc::GameObject> spray = bc::GameObject::create("Spray");
  spray->addComponent<DestroyTimed>()->time = 1.0f;
  s.run(0.5f);
  spray->setActive(false);
  // Hidden time counts too: 0.5 + 0.46 = 0.96 seconds is still short of the deadline, and the next
  // 0.1 passes it.
  s.run(0.46f);
  EXPECT_TRUE(spray);
  s.run(0.1f);
  EXPECT_FALSE(spray);
  // Two further frames give the watcher time to go before objects are counted by name prefix.
  s.run(0.04f);
  int watchers = 0;
  s.engine.forEachObject([&](bc::GameObject& o) { watchers += o.name().starts_with("DestroyTimed") ? 1 : 0; });
  EXPECT_EQ(watchers, 0);

  // Hidden under its parent and shown again before its time: it keeps the first deadline.
  bc::GameObject* holder = bc::GameObject::create("Holder");
  bc::Ref<bc::GameObject> drop = bc::GameObject::create("Drop", holder);
  drop->addComponent<DestroyTimed>()->time = 1.0f;
  s.run(0.3f);
  holder->setActive(false);
  s.run(0.3f);
  holder->setActive(true);
  // The total is now 0.3 + 0.3 + 0.36 = 0.96 seconds, and the last run brings it to 1.06. A
  // countdown restarted on showing would end near 1.6, and one paused while hidden near 1.3, so
  // either would leave the drop alive and fail.
  s.run(0.36f);
  EXPECT_TRUE(drop);
  s.run(0.1f);
  EXPECT_FALSE(drop);
  EXPECT_TRUE(holder->activeSelf());

  // Game time: a stopped clock keeps it.
  bc::Ref<bc::GameObject> smoke = bc::GameObject::create("Smoke");
  smoke->addComponent<DestroyTimed>()->time = 0.5f;
  s.run(0.1f);
  s.engine.clock().timeScale = 0.0f;
  // Only 0.1 of the 0.5 seconds has passed in game time, so two seconds of frames on a stopped
  // clock must not remove the object.
  s.run(2.0f);
  EXPECT_TRUE(smoke);
}

TEST(RunCar, DrivesForwardAtTwoUnitsPerSecond) {
  Stage s;
  bc::GameObject* car = bc::GameObject::create("Car");
  car->transform().setPosition({1.0f, 0.0f, 1.0f});
  // Yaw 90 faces the car along +x, so 1.5 seconds at 2 units per second takes x from 1 to 4 and
  // leaves z alone.
  car->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  car->addComponent<RunCar>();
  s.engine.tick(0.0f);
  s.run(1.5f);
  expectNear(car->transform().position(), {4.0f, 0.0f, 1.0f}, 1e-3f, "car");
}

// The settings and the label queue outlive a single test. GoogleTest builds a new fixture for each
// test, so the settings are saved before the body runs, and TearDown restores them even when an
// ASSERT ends the body early.
struct FpsFixture : ::testing::Test {
  bc::Settings saved = services().settings;
  void TearDown() override {
    services().settings = saved;
    bc::Gui::queued().clear();
  }
};

TEST_F(FpsFixture, MeasuresRealFramesOverItsInterval) {
  Stage s;
  auto* fps = bc::GameObject::create("Fps")->addComponent<FpsDisplay>();
  fps->interval = 0.25f;
  s.run(0.25f, 1.0f / 64.0f);  // 16 frames of an exact binary length
  EXPECT_EQ(fps->fps, 64);
  // Closing an interval resets the frame count and moves the start time to that moment, so the
  // next reading begins from zero.
  EXPECT_EQ(fps->flameCnt, 0);
  EXPECT_FLOAT_EQ(fps->startTime, 0.25f);
  // Slow motion does not change the reading.
  s.engine.clock().timeScale = 0.25f;
  // Each quarter second of real time holds 8 frames, hence 32. Measured in game time, the whole
  // run would last only 0.125 seconds, too short to close an interval, and the reading would stay
  // at 64.
  s.run(0.5f, 1.0f / 32.0f);
  EXPECT_EQ(fps->fps, 32);
}

TEST_F(FpsFixture, LabelFillsTheBottomTenthOnlyWhenAskedFor) {
  Stage s;
  s.engine.screen() = {1920, 1080, 96.0f};
  bc::GameObject::create("Fps")->addComponent<FpsDisplay>();
  services().settings.showFps = false;
  // The queue is shared, so it is emptied first; a label left from earlier would break the check
  // that nothing is drawn while the option is off.
  bc::Gui::queued().clear();
  s.run(0.5f, 1.0f / 64.0f);
  EXPECT_TRUE(bc::Gui::queued().empty());

  services().settings.showFps = true;
  // One frame with the option on must already show 64, so frames have to be measured while the
  // label is hidden as well.
  s.run(1.0f / 64.0f, 1.0f / 64.0f);
  // This has to be an ASSERT, because calling back() on an empty queue is undefined.
  ASSERT_FALSE(bc::Gui::queued().empty());
  const bc::GuiLabel& label = bc::Gui::queued().back();
  EXPECT_EQ(label.text, "FPS:64");
  // A tenth of the 1080-pixel height is 108, used for both the font and the box, and the box
  // starts at 1080 - 108 = 972.
  EXPECT_EQ(label.fontSize, 108.0f);
  EXPECT_EQ(label.rect.x, 0.0f);
  EXPECT_EQ(label.rect.y, 972.0f);
  EXPECT_EQ(label.rect.w, 1920.0f);
  EXPECT_EQ(label.rect.h, 108.0f);
  EXPECT_EQ(label.color, glm::vec4(1.0f));
  EXPECT_EQ(label.alignment, bc::TextAnchor::UpperLeft);
}

}  // namespace
}  // namespace brine
