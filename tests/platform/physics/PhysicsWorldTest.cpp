/*
 * Drives a PhysicsWorld directly, without scene objects, and compares poses, velocities, contact
 * events and log lines with values worked out by hand. A typical test fills a BodyDef through
 * cube(), wraps it in weightless() when gravity would blur the result, creates the body, advances
 * the world with run() and reads the state back through the handle. Table-driven tests build a
 * fresh world for each row, so rows can't influence one another; the log is the one thing shared
 * between tests. Many expected numbers depend on the fixed step of 0.02 s, so changing it means
 * working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace bc {
namespace {

// Fifty steps make one second. The damping powers and the speeds after a single step below are
// calculated for this value.
constexpr float kStep = 0.02f;
constexpr float kHalfPi = 1.57079632679f;

void run(PhysicsWorld& world, float seconds) {
  // Rounded rather than truncated, because 0.02 has no exact float form and a quotient just below
  // a whole number would lose a step; 0.4 s gives 20 steps.
  const int steps = static_cast<int>(std::lround(seconds / kStep));
  for (int i = 0; i < steps; ++i) world.step(kStep);
}

// Compares component by component, not by distance. An eps of 0 demands equal values, and a NaN in
// either vector fails.
void expectNear(glm::vec3 actual, glm::vec3 expected, float eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// A 20 m square slab whose top face is the plane y = 0.
BodyHandle addFloor(PhysicsWorld& world) {
  BodyDef floor;
  // Mass 0 makes the body static, so it neither falls nor gives way to what lands on it.
  floor.mass = 0.0f;
  floor.collider.size = {20.0f, 1.0f, 20.0f};
  floor.position = {0.0f, -0.5f, 0.0f};
  return world.createBody(floor);
}

// A unit cube: inertia m / 6 about every axis through its centre.
BodyDef cube(glm::vec3 position, float mass = 1.0f) {
  // The collider stays at its default, which the tests rely on being a 1 m box centred on the
  // body.
  BodyDef def;
  def.mass = mass;
  def.position = position;
  // Without this, spins would decay during a step and miss the values calculated from torque and
  // inertia alone.
  def.angularDamping = 0.0f;
  return def;
}

// Takes the definition by value, so it can wrap a temporary from cube() and leaves a caller's own
// definition unchanged.
BodyDef weightless(BodyDef def) {
  def.useGravity = false;
  return def;
}

// The eight corners of a unit cube and its twelve triangles.
struct CubeMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  CubeMesh() {
    // The bits of the index choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // binary 101, so it lies at (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i) vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Each row walks round the edge of one face, so consecutive corners are neighbours. Listing
    // them in plain numeric order would make the two triangles of a face overlap.
    const std::uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // Splits a face along the diagonal from its first to its third corner: {0, 1, 3, 2} becomes
    // triangles 0, 1, 3 and 0, 3, 2.
    for (const auto& f : faces) indices.insert(indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  }
};

TEST(PhysicsWorld, GravityMovesOnlyDynamicBodiesThatUseIt) {
  struct Case {
    const char* name;
    float mass;
    bool isKinematic;
    bool useGravity;
    float heightAfterOneSecond;
  };
  // Light and heavy bodies share one expected height, since a fall doesn't depend on mass. The
  // static and kinematic rows leave gravity switched on, to show that their kind alone keeps them
  // in place.
  const Case cases[] = {
      {"light, gravity on", 1.0f, false, true, -4.9f}, {"heavy, gravity on", 50.0f, false, true, -4.9f},
      {"gravity off", 1.0f, false, false, 0.0f},       {"static", 0.0f, false, true, 0.0f},
      {"kinematic", 1.0f, true, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyDef def = cube({0, 0, 0}, c.mass);
    def.isKinematic = c.isKinematic;
    def.useGravity = c.useGravity;
    const BodyHandle body = world.createBody(def);
    run(world, 1.0f);
    // Stepped integration lands a little below the exact -4.905 m.
    EXPECT_NEAR(world.position(body).y, c.heightAfterOneSecond, 0.15f);
    EXPECT_NEAR(world.position(body).x, 0.0f, 1e-5f);
  }
}

TEST(PhysicsWorld, GravityCanBeSwitchedInFlight) {
  PhysicsWorld world;
  const BodyHandle body = world.createBody(cube({0, 0, 0}));
  // Half a second of fall builds up about 4.9 m/s. Switching gravity off must keep that speed, not
  // stop the body.
  run(world, 0.5f);
  world.setUseGravity(body, false);
  EXPECT_FALSE(world.usesGravity(body));
  const glm::vec3 before = world.velocity(body);
  run(world, 0.5f);
  expectNear(world.velocity(body), before, 1e-4f);
}

TEST(PhysicsWorld, StaticFloorStopsFallingBodies) {
  CubeMesh mesh;
  const std::vector<glm::vec3> quad = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Both triangles are ordered so that, by the right-hand rule, their normals point up towards the
  // falling box.
  const std::vector<std::uint32_t> quadTriangles = {0, 2, 1, 0, 3, 2};
  struct Case {
    const char* name;
    ColliderDef collider;
    bool meshFloor;
    // Height of the body's origin at rest, which is not always the middle of its collider.
    float restHeight;
  };
  ColliderDef sphere;
  sphere.type = ColliderType::Sphere;
  sphere.radius = 0.5f;
  ColliderDef capsule;
  capsule.type = ColliderType::Capsule;
  capsule.radius = 0.25f;
  // The height includes both caps, so the origin rests at half of it, 0.5. Were it the length of
  // the straight part alone, the two radii of 0.25 would raise that to 0.75.
  capsule.height = 1.0f;
  ColliderDef hull;
  hull.type = ColliderType::Mesh;
  hull.vertices = mesh.vertices;
  hull.indices = mesh.indices;
  ColliderDef raised;  // collider centre above the body's origin
  // The box's lower face is now level with the body's origin (0.5 - 0.5), which is why this row
  // expects a rest height of 0.
  raised.centre = {0.0f, 0.5f, 0.0f};
  const Case cases[] = {
      {"box", ColliderDef{}, false, 0.5f},
      {"sphere", sphere, false, 0.5f},
      {"capsule standing on a cap", capsule, false, 0.5f},
      {"convex hull of a cube mesh", hull, false, 0.5f},
      {"box on a triangle mesh floor", ColliderDef{}, true, 0.5f},
      {"box with a raised collider", raised, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    if (c.meshFloor) {
      BodyDef floor;
      floor.mass = 0.0f;
      floor.collider.type = ColliderType::Mesh;
      floor.collider.vertices = quad;
      floor.collider.indices = quadTriangles;
      world.createBody(floor);
    } else {
      addFloor(world);
    }
    BodyDef def = cube({0.0f, 2.0f, 0.0f});
    def.collider = c.collider;
    const BodyHandle body = world.createBody(def);
    // The fall from 2 m takes about 0.55 s; the remaining time lets the body settle before its
    // height and speed are read.
    run(world, 3.0f);
    EXPECT_NEAR(world.position(body).y, c.restHeight, 0.02f);
    EXPECT_LT(glm::length(world.velocity(body)), 0.05f);
  }
}

TEST(PhysicsWorld, ReplacedColliderChangesWhereABodyRests) {
  PhysicsWorld world;
  addFloor(world);
  const BodyHandle body = world.createBody(cube({0, 3, 0}));
  // A 2 m cube rests with its centre at 1, where the original unit cube would rest at 0.5.
  // Starting at 3 keeps the larger box clear of the floor when it is swapped in.
  ColliderDef bigger;
  bigger.size = glm::vec3(2.0f);
  world.setCollider(body, bigger);
  run(world, 3.0f);
  EXPECT_NEAR(world.position(body).y, 1.0f, 0.02f);
}

TEST(PhysicsWorld, SpringJointHoldsAWeightNearItsRestLength) {
  struct Case {
    const char* name;
    float mass;
    float spring;
    float damper;
    bool anchoredToBody;  // otherwise to a fixed point in the world
  };
  // The later rows test stability. With 0.05 kg on a spring of 100000 the natural frequency is
  // about 1414 rad/s, or 28 radians in one step, far beyond what a simple explicit spring force
  // could follow without blowing up. The undamped rows must come to rest as well.
  const Case cases[] = {
      {"soft, damped", 1.0f, 100.0f, 5.0f, false},
      {"light and stiff", 0.2f, 1000.0f, 2.0f, false},
      {"very stiff, no damper", 5.0f, 50000.0f, 0.0f, false},
      {"far stiffer than the step", 0.05f, 100000.0f, 0.0f, false},
      {"hanging from a kinematic tip", 1.0f, 100.0f, 5.0f, true},
  };
  const glm::vec3 anchor{0.0f, 5.0f, 0.0f};
  const float restLength = 1.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    // Starts the weight 2 m below the anchor. Its top face is then 1.9 m away, so the spring
    // begins 0.4 m beyond its rest length and has to pull the weight up.
    BodyDef weightDef = cube(anchor - glm::vec3(0.0f, restLength + 0.5f, 0.0f), c.mass);
    weightDef.collider.size = glm::vec3(0.2f);
    const BodyHandle weight = world.createBody(weightDef);
    SpringJointDef joint;
    joint.body = weight;
    joint.anchor = {0.0f, 0.1f, 0.0f};  // the weight's top face
    joint.connectedAnchor = anchor;
    if (c.anchoredToBody) {
      BodyDef tip = cube(anchor);
      tip.isKinematic = true;
      tip.collider.size = glm::vec3(0.05f);
      // With a connected body the second anchor is given relative to that body, so zero means the
      // tip's own position; without one it is a point in the world.
      joint.connectedBody = world.createBody(tip);
      joint.connectedAnchor = glm::vec3(0.0f);
    }
    joint.spring = c.spring;
    joint.damper = c.damper;
    joint.maxDistance = restLength;
    const JointHandle handle = world.createSpringJoint(joint);
    // Stops here on a bad handle, for which the distance read below would be a meaningless 0.
    ASSERT_TRUE(world.isValid(handle));
    run(world, 6.0f);
    // At rest the spring carries the weight, so the stretch is m * g / k: 0.098 m for the soft
    // row, but about 0.005 mm for the stiffest, well inside the tolerance.
    const float stretch = c.mass * 9.81f / c.spring;
    EXPECT_NEAR(world.jointDistance(handle), restLength + stretch, 1e-3f);
    EXPECT_LT(glm::length(world.velocity(weight)), 0.01f);
    EXPECT_NEAR(world.position(weight).x, 0.0f, 1e-3f);
  }
}

TEST(PhysicsWorld, JoinedBodiesPassThroughEachOtherUnlessAsked) {
  for (bool collideConnected : {false, true}) {
    SCOPED_TRACE(collideConnected ? "collide" : "pass through");
    PhysicsWorld world;
    const BodyHandle a = world.createBody(weightless(cube({0, 0, 0})));
    // The unit cubes start with their centres 0.2 m apart, so they overlap by 0.8 m. Without
    // gravity and with a slack spring, a collision between them is the one thing that can separate
    // them.
    const BodyHandle b = world.createBody(weightless(cube({0.2f, 0, 0})));
    SpringJointDef joint;
    joint.body = a;
    joint.connectedBody = b;
    joint.maxDistance = 5.0f;  // slack: the spring itself never pulls here
    joint.collideConnected = collideConnected;
    world.createSpringJoint(joint);
    run(world, 1.0f);
    const float gap = glm::length(world.position(b) - world.position(a));
    if (collideConnected) {
      // Fully separated cubes would be 1 m apart; the lower bound leaves room for a little
      // remaining overlap.
      EXPECT_GT(gap, 0.9f);
    } else {
      EXPECT_NEAR(gap, 0.2f, 1e-4f);
    }
  }
}

TEST(PhysicsWorld, ContactBeginsOncePerTouch) {
  PhysicsWorld world;
  const BodyHandle floor = addFloor(world);
  const BodyHandle box = world.createBody(cube({0.0f, 1.5f, 0.0f}));  // one metre of fall
  int eventCount = 0;
  ContactEvent first;
  // Collects the events after every step, which run() would skip over. The first event is kept for
  // the detailed checks and later ones are just counted.
  auto runCounting = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
      world.step(kStep);
      for (const ContactEvent& e : world.contactEvents()) {
        if (eventCount++ == 0) first = e;
      }
    }
  };
  runCounting(2.0f);
  ASSERT_EQ(eventCount, 1);
  // Which of the two bodies comes first in the event is left open, so the checks below accept
  // either order.
  const bool floorIsA = first.a == floor;
  EXPECT_EQ(floorIsA ? first.b : first.a, box);
  // A 1 m fall ends at sqrt(2 * 9.81) = 4.43 m/s. One step of gravity is worth about 0.2 m/s, so
  // the tolerance covers landing a step early or late.
  EXPECT_NEAR(first.relativeSpeed, std::sqrt(2.0f * 9.81f), 0.35f);
  EXPECT_NEAR(first.point.y, 0.0f, 0.05f);
  // In both orders the normal points from b towards a: down when the floor is a, up when the box
  // is a.
  expectNear(first.normal, floorIsA ? glm::vec3(0, -1, 0) : glm::vec3(0, 1, 0), 1e-3f);

  // Lifted off and dropped again: a second touch, a second event.
  world.setPosition(box, {0.0f, 1.5f, 0.0f});
  // The box again lies on the floor for much of this time, and that lasting contact must add no
  // events of its own.
  runCounting(2.0f);
  EXPECT_EQ(eventCount, 2);
}

TEST(PhysicsWorld, TriggerReportsContactButLetsBodiesThrough) {
  PhysicsWorld world;
  addFloor(world);
  BodyDef def = cube({0.0f, 1.0f, 0.0f});
  def.isTrigger = true;
  const BodyHandle body = world.createBody(def);
  int eventCount = 0;
  // Two seconds in all. The body enters the slab once and falls out below it, so one event is
  // expected for the whole passage, and leaving adds none.
  for (int i = 0; i < 100; ++i) {
    world.step(kStep);
    eventCount += static_cast<int>(world.contactEvents().size());
  }
  EXPECT_EQ(eventCount, 1);
  EXPECT_LT(world.position(body).y, -5.0f);
}

TEST(PhysicsWorld, ForceAtAnOffsetPointTurnsTheBody) {
  struct Case {
    const char* name;
    glm::vec3 offset;  // from the centre of mass
    glm::vec3 force;
  };
  // The expected spin is offset x force * 6 * 0.02. One metre to the right gives (1, 0, 0) x (0,
  // 10, 0) = (0, 0, 10), so 1.2 rad/s about z; the push at the centre gives none.
  const Case cases[] = {
      {"at the centre", {0, 0, 0}, {0, 10, 0}},
      {"right of the centre", {1, 0, 0}, {0, 10, 0}},
      {"ahead of the centre", {0, 0, 1}, {0, 10, 0}},
      {"above the centre, pushed sideways", {0, 0.5f, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    // Away from the world's origin, so a world point mistaken for an offset from the body would
    // give a wrong spin.
    const glm::vec3 centre{3, 4, 5};
    const BodyHandle body = world.createBody(weightless(cube(centre)));
    world.addForceAtPosition(body, c.force, centre + c.offset);
    world.step(kStep);
    expectNear(world.velocity(body), c.force * kStep, 1e-4f);
    // Unit cube of 1 kg: inertia 1/6.
    expectNear(world.angularVelocity(body), glm::cross(c.offset, c.force) * 6.0f * kStep, 1e-3f);
  }
}

TEST(PhysicsWorld, RelativeForceAndTorqueFollowTheBodysRotation) {
  struct Case {
    const char* name;
    glm::quat rotation;
    // Where the body's own +z axis points in the world; the push and the torque are both given
    // along that axis.
    glm::vec3 forwardInWorld;
  };
  const Case cases[] = {
      {"unturned", glm::quat(1, 0, 0, 0), {0, 0, 1}},
      {"turned right", glm::angleAxis(kHalfPi, glm::vec3(0, 1, 0)), {1, 0, 0}},
      {"tilted down", glm::angleAxis(kHalfPi, glm::vec3(1, 0, 0)), {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyDef def = weightless(cube({0, 0, 0}));
    def.rotation = c.rotation;
    const BodyHandle body = world.createBody(def);
    // VelocityChange takes effect at once, so the velocities are read back without a step in
    // between.
    world.addRelativeForce(body, {0, 0, 1}, ForceMode::VelocityChange);
    world.addRelativeTorque(body, {0, 0, 1}, ForceMode::VelocityChange);
    expectNear(world.velocity(body), c.forwardInWorld, 1e-4f);
    expectNear(world.angularVelocity(body), c.forwardInWorld, 1e-4f);
  }
}

TEST(PhysicsWorld, ForceModesScaleWithMassOrNot) {
  struct Case {
    ForceMode mode;
    float mass;
    // A push of 10 on 4 kg gives 10 / 4 * 0.02 = 0.05 as a Force, 10 * 0.02 = 0.2 as an
    // Acceleration, 10 / 4 = 2.5 as an Impulse and the full 10 as a VelocityChange.
    float speed;      // after a push of 10 along x and one step
    // The same rules with inertia in place of mass: for 4 kg it is 4 / 6, so a torque of 1 gives
    // 1.5 as an Impulse. The values must stay below the spin cap of 7 rad/s that the damping test
    // checks.
    float spinSpeed;  // after a torque of 1 about y and one step
  };
  // Unit cube: inertia mass / 6.
  const Case cases[] = {
      {ForceMode::Force, 1.0f, 0.2f, 0.12f},          {ForceMode::Force, 4.0f, 0.05f, 0.03f},
      {ForceMode::Acceleration, 1.0f, 0.2f, 0.02f},   {ForceMode::Acceleration, 4.0f, 0.2f, 0.02f},
      {ForceMode::Impulse, 1.0f, 10.0f, 6.0f},        {ForceMode::Impulse, 4.0f, 2.5f, 1.5f},
      {ForceMode::VelocityChange, 1.0f, 10.0f, 1.0f}, {ForceMode::VelocityChange, 4.0f, 10.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SCOPED_TRACE(c.mass);
    PhysicsWorld world;
    const BodyHandle body = world.createBody(weightless(cube({0, 0, 0}, c.mass)));
    world.addForce(body, {10, 0, 0}, c.mode);
    world.addTorque(body, {0, 1, 0}, c.mode);
    world.step(kStep);
    // The tolerance grows with the expected value, so a result of 0.05 is checked as strictly as
    // one of 10; the small constant allows for rounding near zero.
    expectNear(world.velocity(body), {c.speed, 0, 0}, 1e-4f * c.speed + 1e-6f);
    expectNear(world.angularVelocity(body), {0, c.spinSpeed, 0}, 1e-4f * c.spinSpeed + 1e-6f);
    // Continuous forces last one step only.
    world.step(kStep);
    expectNear(world.velocity(body), {c.speed, 0, 0}, 1e-4f * c.speed + 1e-6f);
  }
}

// Inertia of a 1 kg unit cube about a point offset from its centre by d (parallel axes).
glm::mat3 cubeInertiaAbout(glm::vec3 d) {
  // For d = (0, 1, 0) this adds 1 to the x and z entries and nothing to y, giving 7/6, 1/6 and 7/6
  // on the diagonal. An offset along two axes also fills entries off the diagonal.
  return glm::mat3(1.0f / 6.0f) + (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
}

TEST(PhysicsWorld, CentreOfMassChangesTurningButNotTheCollider) {
  struct Case {
    const char* name;
    glm::vec3 centerOfMass;
    glm::vec3 push;  // applied at the body's origin
  };
  const Case cases[] = {
      {"at the collider's centre", {0, 0, 0}, {10, 0, 0}},
      {"one metre below", {0, -1, 0}, {10, 0, 0}},
      {"off to one side", {0.3f, -0.4f, 0}, {0, 0, 10}},  // inertia no longer diagonal in the body's axes
      {"off every axis", {0.2f, 0.1f, -0.3f}, {3, -4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      PhysicsWorld world;
      const glm::quat turn = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 3)));
      BodyDef def = weightless(cube({1, 2, 3}));
      def.rotation = turn;
      const BodyHandle body = world.createBody(def);
      // Must move neither the body's origin nor its rotation; the checks that follow read both
      // back.
      world.setCenterOfMass(body, c.centerOfMass);
      expectNear(world.position(body), {1, 2, 3}, 1e-5f);
      // A quaternion and its negative describe the same rotation, so the absolute dot product is
      // compared with 1.
      EXPECT_NEAR(std::fabs(glm::dot(world.rotation(body), turn)), 1.0f, 1e-6f);
      expectNear(world.centerOfMass(body), c.centerOfMass, 0.0f);
      expectNear(world.worldCenterOfMass(body), glm::vec3(1, 2, 3) + turn * c.centerOfMass, 1e-5f);
      // Brings the body's axes in line with the world's, so the inertia below can be used without
      // rotating it.
      world.setRotation(body, glm::quat(1, 0, 0, 0));
      world.addForceAtPosition(body, c.push, world.position(body));
      world.step(kStep);
      // The push acts at the origin, so its arm is measured from the centre of mass and is the
      // negative of the offset. One metre below gives (0, 1, 0) x (10, 0, 0) = (0, 0, -10).
      const glm::vec3 torque = glm::cross(-c.centerOfMass, c.push);
      // For that row the inertia about z is 1/6 + 1 = 7/6, so the spin is -10 / (7/6) * 0.02 =
      // -0.171 rad/s.
      expectNear(world.angularVelocity(body), glm::inverse(cubeInertiaAbout(-c.centerOfMass)) * torque * kStep, 1e-4f);
      // The velocity reported is that of the centre of mass, 10 * 0.02 = 0.2 here. The origin of a
      // turning body would move at a different speed.
      expectNear(world.velocity(body), c.push * kStep, 1e-4f);
    }
    {
      // The collider stays where it was: the box rests on the floor at the same height.
      PhysicsWorld world;
      addFloor(world);
      const BodyHandle body = world.createBody(cube({0, 0.6f, 0}));
      world.setCenterOfMass(body, c.centerOfMass);
      run(world, 2.0f);
      EXPECT_NEAR(world.position(body).y, 0.5f, 0.02f);
      // The box stays upright because each row's centre of mass lies over its base, less than 0.5
      // from the middle in x and z. A row beyond that would tip over.
      EXPECT_NEAR(std::fabs(glm::dot(world.rotation(body), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
    }
  }
}

TEST(PhysicsWorld, DampingAndTheSpinCapSlowBodiesDown) {
  struct Case {
    const char* name;
    float linearDamping;
    float angularDamping;
    glm::vec3 spin;             // given at the start
    float speedAfterOneSecond;  // of an initial 10 m/s
    float spinAfterOneSecond;
  };
  // Damping multiplies the speed by 1 - damping * 0.02 in each step, so a damping of 1 leaves 10 *
  // 0.98^50 = 3.64 m/s. The continuous law e^-1 would give 3.68, which the tolerance rejects. The
  // last row shows the default spin cap of 7 rad/s.
  const Case cases[] = {
      {"undamped", 0.0f, 0.0f, {0, 2, 0}, 10.0f, 2.0f},
      {"linear damping 1", 1.0f, 0.0f, {0, 2, 0}, 10.0f * std::pow(0.98f, 50.0f), 2.0f},
      {"angular damping 2", 0.0f, 2.0f, {0, 2, 0}, 10.0f, 2.0f * std::pow(0.96f, 50.0f)},
      {"spin above the cap", 0.0f, 0.0f, {0, 30, 0}, 10.0f, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyDef def = weightless(cube({0, 0, 0}));
    def.linearDamping = c.linearDamping;
    def.angularDamping = c.angularDamping;
    const BodyHandle body = world.createBody(def);
    world.setVelocity(body, {10, 0, 0});
    world.setAngularVelocity(body, c.spin);
    run(world, 1.0f);
    EXPECT_NEAR(glm::length(world.velocity(body)), c.speedAfterOneSecond, 1e-3f);
    EXPECT_NEAR(glm::length(world.angularVelocity(body)), c.spinAfterOneSecond, 1e-3f);
  }
}

TEST(PhysicsWorld, TouchingBodiesUseTheMeanOfTheirFriction) {
  struct Case {
    float boxFriction;
    float floorFriction;
  };
  // The middle row tells a mean from other rules: 0 and 0.6 give 0.3, where a product or a minimum
  // would give no friction at all.
  const Case cases[] = {{0.6f, 0.6f}, {0.0f, 0.6f}, {0.2f, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxFriction);
    PhysicsWorld world;
    BodyDef floorDef;
    floorDef.mass = 0.0f;
    floorDef.collider.size = {40.0f, 1.0f, 40.0f};
    floorDef.position = {0.0f, -0.5f, 0.0f};
    floorDef.friction = c.floorFriction;
    world.createBody(floorDef);
    BodyDef boxDef = cube({0, 0.5f, 0});
    boxDef.friction = c.boxFriction;
    const BodyHandle box = world.createBody(boxDef);
    // Lets the box settle on the floor first, so friction acts from the first step after the push.
    run(world, 0.2f);
    world.setVelocity(box, {4, 0, 0});
    run(world, 0.4f);
    const float mean = 0.5f * (c.boxFriction + c.floorFriction);
    // Holds while the box is still sliding. At a friction of 0.6 it slows by 5.9 m/s each second
    // and would stop after 0.68 s, so 0.4 s leaves it at about 1.65 m/s.
    EXPECT_NEAR(world.velocity(box).x, 4.0f - mean * 9.81f * 0.4f, 0.1f);
  }
}

TEST(PhysicsWorld, KinematicBodyFollowsItsTargetAndCarriesOthers) {
  PhysicsWorld world;
  BodyDef platformDef = cube({0, 0, 0});
  platformDef.isKinematic = true;
  // The top face is at 0.1, exactly where the lower face of the box starts.
  platformDef.collider.size = {4.0f, 0.2f, 4.0f};
  const BodyHandle platform = world.createBody(platformDef);
  const BodyHandle box = world.createBody(cube({0, 0.6f, 0}));
  run(world, 1.0f);  // settle
  const float boxStart = world.position(box).y;
  for (int i = 1; i <= 50; ++i) {
    // The target rises 0.01 m per step and is set again before each one, which makes 0.5 m after
    // 50 steps and a speed of 0.5 m/s.
    world.moveKinematic(platform, {0, 0.5f * kStep * static_cast<float>(i), 0}, glm::quat(1, 0, 0, 0));
    world.step(kStep);
  }
  EXPECT_NEAR(world.position(platform).y, 0.5f, 1e-5f);
  // The velocity was never set; it follows from the distance between targets.
  expectNear(world.velocity(platform), {0, 0.5f, 0}, 1e-3f);
  EXPECT_NEAR(world.position(box).y - boxStart, 0.5f, 0.03f);

  // Dynamic again, it falls; kinematic again, it holds still.
  world.setKinematic(platform, false);
  run(world, 0.5f);
  EXPECT_LT(world.position(platform).y, 0.0f);
  // The platform is falling at this moment. Neither that speed nor its last target at 0.5 m may
  // move it once it is kinematic again.
  world.setKinematic(platform, true);
  const float held = world.position(platform).y;
  run(world, 0.5f);
  EXPECT_NEAR(world.position(platform).y, held, 1e-5f);
  expectNear(world.velocity(platform), {0, 0, 0}, 1e-5f);
}

TEST(PhysicsWorld, StaleAndNullHandlesAreHarmless) {
  Log::setEcho(false);
  PhysicsWorld world;
  const BodyHandle anchor = world.createBody(cube({0, 5, 0}, 0.0f));
  const BodyHandle stale = world.createBody(cube({0, 0, 0}));
  SpringJointDef jointDef;
  jointDef.body = stale;
  jointDef.connectedBody = anchor;
  const JointHandle staleJoint = world.createSpringJoint(jointDef);
  ASSERT_TRUE(world.isValid(staleJoint));
  world.destroyBody(stale);
  EXPECT_FALSE(world.isValid(stale));
  EXPECT_FALSE(world.isValid(staleJoint));  // went with its body

  // The new body takes over the freed slot, and the generation is what tells its handle from the
  // stale one. The loop below would otherwise change this body.
  const BodyHandle reused = world.createBody(weightless(cube({7, 7, 7})));
  EXPECT_EQ(reused.slot, stale.slot);
  EXPECT_NE(reused.generation, stale.generation);

  // Three ways to miss: a destroyed body whose slot is in use again, a null handle and a slot that
  // was never handed out. Setters must do nothing, and getters must return zero or the identity
  // rotation.
  for (BodyHandle h : {stale, BodyHandle{}, BodyHandle{99, 1}}) {
    world.setPosition(h, {1, 1, 1});
    world.setRotation(h, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    world.moveKinematic(h, {1, 1, 1}, glm::quat(1, 0, 0, 0));
    world.setVelocity(h, {1, 1, 1});
    world.setAngularVelocity(h, {1, 1, 1});
    world.setMass(h, 3.0f);
    world.setCenterOfMass(h, {1, 1, 1});
    world.resetCenterOfMass(h);
    world.setUseGravity(h, true);
    world.setKinematic(h, true);
    world.setDamping(h, 1.0f, 1.0f);
    world.setCollider(h, ColliderDef{});
    world.addForce(h, {1, 1, 1});
    world.addRelativeForce(h, {1, 1, 1});
    world.addForceAtPosition(h, {1, 1, 1}, {2, 2, 2});
    world.addTorque(h, {1, 1, 1});
    world.addRelativeTorque(h, {1, 1, 1});
    world.destroyBody(h);
    EXPECT_FALSE(world.isValid(h));
    expectNear(world.position(h), {0, 0, 0}, 0.0f);
    EXPECT_EQ(world.rotation(h), glm::quat(1, 0, 0, 0));
    expectNear(world.velocity(h), {0, 0, 0}, 0.0f);
    expectNear(world.velocityAtPoint(h, {1, 0, 0}), {0, 0, 0}, 0.0f);
    EXPECT_EQ(world.mass(h), 0.0f);
    EXPECT_FALSE(world.usesGravity(h));
    EXPECT_EQ(world.userData(h), 0u);
    jointDef.body = h;
    EXPECT_TRUE(world.createSpringJoint(jointDef).isNull());
  }
  // The same three kinds of handle for joints; the first went invalid along with its body.
  for (JointHandle j : {staleJoint, JointHandle{}, JointHandle{42, 3}}) {
    world.setSpringJoint(j, jointDef);
    world.destroyJoint(j);
    EXPECT_EQ(world.jointDistance(j), 0.0f);
    EXPECT_TRUE(world.springJoint(j).body.isNull());
  }

  run(world, 0.5f);
  // The anchor and the reused body remain, so no stale destroyBody call removed either of them.
  EXPECT_EQ(world.bodyCount(), 2u);
  // Had a call through the stale handle reached this body, it would have been moved, made to fall
  // or given a mass of 3.
  expectNear(world.position(reused), {7, 7, 7}, 1e-6f);
  expectNear(world.velocity(reused), {0, 0, 0}, 1e-6f);
  EXPECT_EQ(world.mass(reused), 1.0f);
}

TEST(PhysicsWorld, BadInputIsLoggedAndReplacedBySafeValues) {
  Log::setEcho(false);
  // Remembers where the log stands, so lines written by earlier tests can't satisfy the checks at
  // the end.
  const std::size_t logStart = Log::count();
  PhysicsWorld world;
  addFloor(world);
  const std::vector<glm::vec3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {NAN, 0, 0}};
  // Of these the first triangle is usable. The second refers to the NaN vertex, the third to a
  // vertex 9 that doesn't exist, and the lone last index counts as an incomplete fourth, which
  // makes the "3 of 4" in the log.
  const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 1, 3, 0, 1, 9, 0};

  BodyDef badMass = cube({0, 1, 0});
  badMass.mass = NAN;
  BodyDef badBox = cube({2, 1, 0});
  badBox.collider.size = {-1.0f, 1.0f, INFINITY};
  BodyDef badMesh = cube({4, 1, 0});
  badMesh.collider.type = ColliderType::Mesh;
  badMesh.collider.vertices = vertices;
  badMesh.collider.indices = indices;
  BodyDef emptyMesh = cube({6, 1, 0});
  emptyMesh.collider.type = ColliderType::Mesh;
  BodyDef badPose = cube({8, 1, 0});
  badPose.position = {NAN, 0, 0};
  // All zeros has no direction to normalise, so it can't stand for a rotation.
  badPose.rotation = glm::quat(0, 0, 0, 0);
  std::vector<BodyHandle> bodies;
  for (const BodyDef& def : {badMass, badBox, badMesh, emptyMesh, badPose}) bodies.push_back(world.createBody(def));
  for (BodyHandle body : bodies) EXPECT_TRUE(world.isValid(body));
  // A mass that isn't a number turns the body static instead of refusing to create it.
  EXPECT_TRUE(world.isStatic(bodies[0]));

  world.addForce(bodies[1], {NAN, 0, 0});
  world.setPosition(bodies[1], {INFINITY, 0, 0});
  // A step of NaN would spread into every position if it were integrated; the finite checks after
  // the normal run would catch that.
  world.step(NAN);
  run(world, 1.0f);
  for (BodyHandle body : bodies) {
    const glm::vec3 p = world.position(body);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
  EXPECT_TRUE(Log::containsSince(logStart, "Physics: body mass is negative or not finite"));
  EXPECT_TRUE(Log::containsSince(logStart, "Physics: collider width -1 is invalid"));
  EXPECT_TRUE(Log::containsSince(logStart, "Physics: mesh collider dropped 3 of 4 triangles"));
  EXPECT_TRUE(Log::containsSince(logStart, "Physics: mesh collider has no usable triangles"));
  EXPECT_TRUE(Log::containsSince(logStart, "Physics: body rotation is not a usable quaternion"));
  EXPECT_TRUE(Log::containsSince(logStart, "Physics: ignored a non-finite value given to addForce"));
}

}  // namespace
}  // namespace bc
