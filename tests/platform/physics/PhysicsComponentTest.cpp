// The physics components on scene objects: bodies follow the fixed step, write their transforms,
// follow code that moves them, and contacts reach behaviours.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace bc {
namespace {

// Keeps the last contact by value, so a test can read it after the callback has returned; a
// contact with no other object leaves an empty name.
class ContactCounter : public Behaviour {
 public:
  int contacts = 0;
  float lastSpeed = 0.0f;
  std::string lastOther;
  void onContactBegin(const Contact& c) override {
    ++contacts;
    lastSpeed = c.relativeSpeed;
    lastOther = c.other ? c.other->name() : "";
  }
};

// The engine is declared first, so it exists before the physics system built from it and is
// destroyed after it.
struct World {
  Engine engine;
  PhysicsSystem physics{engine};
  World() { Log::setEcho(false); }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest tick count, so a product just under a whole number doesn't
    // lose a tick: 0.5 s gives 25 ticks, 2 s gives 100.
    for (int i = 0; i < static_cast<int>(s * 50.0f + 0.5f); ++i) engine.tick(0.02f);
  }
};

TEST(PhysicsComponents, BodiesFallOnlyWithGravityAndLandOnStaticColliders) {
  World w;
  GameObject* floor = GameObject::create("Floor");
  floor->addComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform().setPosition({0, -0.5f, 0});
  GameObject* box = GameObject::create("Box");
  box->transform().setPosition({0, 5, 0});
  box->addComponent<BoxCollider>();
  box->addComponent<RigidBody>();
  auto* counter = box->addComponent<ContactCounter>();
  GameObject* floater = GameObject::create("Floater");
  floater->transform().setPosition({5, 5, 0});
  floater->addComponent<RigidBody>()->setUseGravity(false);

  w.seconds(0.5f);
  // Half a second of free fall is 1.23 m, so the box is near 3.77 m; the tolerance takes up the
  // error of stepping.
  EXPECT_NEAR(box->transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_NEAR(floater->transform().position().y, 5.0f, 1e-4f);
  w.seconds(2.0f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(counter->contacts, 1);
  EXPECT_EQ(counter->lastOther, "Floor");
  // The 4.5 m drop ends at about 9.4 m/s, so 5 is a loose lower bound.
  EXPECT_GT(counter->lastSpeed, 5.0f);

  // Moved by code: the body follows the transform.
  box->transform().setPosition({0, 3, 0});
  // A single tick of gravity moves the box about 4 mm, while a body that had stayed behind would
  // put it back near 0.5.
  w.engine.tick(0.02f);
  EXPECT_NEAR(box->transform().position().y, 3.0f, 0.05f);
  // No physics at time scale 0.
  w.engine.clock().timeScale = 0.0f;
  float y = box->transform().position().y;
  w.seconds(0.5f);
  EXPECT_FLOAT_EQ(box->transform().position().y, y);
}

TEST(PhysicsComponents, SpringJointHoldsAWeightBelowItsAnchor) {
  World w;
  GameObject* tip = GameObject::create("Tip");
  tip->transform().setPosition({0, 10, 0});
  auto* tipBody = tip->addComponent<RigidBody>();
  tipBody->setKinematic(true);
  GameObject* weight = GameObject::create("Weight");
  weight->transform().setPosition({0, 8, 0});
  auto* rb = weight->addComponent<RigidBody>();
  rb->drag = 1.0f;
  auto* spring = weight->addComponent<SpringJoint>();
  spring->connectedBody = tipBody;
  spring->spring = 200.0f;
  spring->damper = 5.0f;
  spring->maxDistance = 1.0f;
  w.seconds(6.0f);
  // Rest length plus the stretch g / k, which holds for a mass of 1: 9.81 / 200 = 0.049, so the
  // weight hangs at about 8.951.
  float expected = 10.0f - 1.0f - 9.81f / 200.0f;
  EXPECT_NEAR(weight->transform().position().y, expected, 0.05f);
}

TEST(PhysicsComponents, ForceAtAnOffsetTurnsTheBody) {
  World w;
  GameObject* o = GameObject::create("Plank");
  o->addComponent<BoxCollider>()->size = {4, 0.2f, 1};
  auto* rb = o->addComponent<RigidBody>();
  rb->setUseGravity(false);
  // An arm of 2 along x and a push of 10 along y give a torque of 20 about z. With gravity off,
  // the upward speed can come from this push alone.
  rb->addForceAtPosition({0, 10, 0}, {2, 0, 0});
  w.seconds(0.2f);
  EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);
  EXPECT_GT(rb->velocity().y, 0.0f);
}

}  // namespace
}  // namespace bc

namespace bc {
namespace {

class ThrowingContact : public Behaviour {
 public:
  void onContactBegin(const Contact&) override { throw std::runtime_error("hull breached"); }
};

// The throwing component is added before the counter, so the counter's one contact shows that an
// exception in one behaviour neither leaves the tick nor keeps the event from the others.
TEST(PhysicsComponents, AThrowingContactCallbackIsOneLineAndTheOthersStillHear) {
  World w;
  // The log outlives a test, so it is emptied to make sure the line found at the end was written
  // here.
  Log::clear();
  GameObject* floor = GameObject::create("Floor");
  floor->addComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform().setPosition({0, -0.5f, 0});
  GameObject* box = GameObject::create("Box");
  box->transform().setPosition({0, 1, 0});
  box->addComponent<BoxCollider>();
  box->addComponent<RigidBody>();
  box->addComponent<ThrowingContact>();
  auto* counter = box->addComponent<ContactCounter>();
  EXPECT_NO_THROW(w.seconds(1.0f));
  EXPECT_EQ(counter->contacts, 1);
  EXPECT_TRUE(Log::contains("Error in onContactBegin of Box: hull breached"));
}

}  // namespace
}  // namespace bc
