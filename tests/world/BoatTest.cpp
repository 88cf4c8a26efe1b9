// The boat's tilt steering (thrust sequences, input scaling, motors, motor pitch) and the water's
// ripple slots (a ring's life, the slot cycle, what makes no ring).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"
#include "SeaTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "world/BoatController.h"
#include "world/Buoyancy.h"
#include "world/CollisionScript.h"

namespace brine {
namespace {

// A boat without a sea: engine, physics and scripted input. The input source captures this
// object's address, so a Harbour must stay where it was built. Tests change tilt and held, and the
// next step() picks them up.
struct Harbour {
  bc::Engine engine;
  bc::PhysicsSystem physics{engine};
  glm::vec3 tilt{0.0f};
  std::vector<bc::Key> held;

  Harbour() {
    bc::Log::setEcho(false);
    engine.setInputSource([this](bc::Input& in) {
      in.setAcceleration(tilt);
      // All four steering keys are released before the held ones are pressed, so taking a key out
      // of held is enough to let it go on the next tick.
      for (bc::Key k : {bc::Key::I, bc::Key::J, bc::Key::K, bc::Key::L}) in.keyRelease(k);
      for (bc::Key k : held) in.keyPress(k);
    });
  }
  void step() { engine.tick(seatest::kStep); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }

  // Gravity is off because nothing here would carry the boat. The tests run one step after this
  // before they set or read the controller's state; that step also takes the current tilt as
  // neutral.
  BoatController* boat() {
    bc::GameObject* o = bc::GameObject::create("Boat");
    o->addComponent<bc::BoxCollider>()->size = {2, 1, 5};
    o->addComponent<bc::RigidBody>()->setUseGravity(false);
    return o->addComponent<BoatController>();
  }
};

struct ThrustCase {
  const char* name;
  float input;
  float start;
  std::vector<float> expected;  // accel after each step
};

TEST(Boat, ThrustFollowsItsStepRules) {
  // How the rows come about: full forward adds 0.5 a step and full back takes off 1. Half forward
  // closes half the remaining gap to 0.5 each step, so 0.25 becomes 0.375. Coasting takes off 0.5
  // while at least that much is left, which is why 1.5 ends at 0 but 1.3 stops at 0.3.
  const ThrustCase cases[] = {
      {"full forward from rest", 1.0f, 0.0f, {0.5f, 1.0f, 1.5f, 2.0f}},
      {"half forward settles", 0.5f, 0.0f, {0.25f, 0.375f, 0.4375f, 0.46875f}},
      {"full back from rest", -1.0f, 0.0f, {-1.0f, -2.0f, -3.0f}},
      {"coasting keeps a thrust under one step", 0.0f, 0.3f, {0.3f, 0.3f}},
      {"coasting from 1.3", 0.0f, 1.3f, {0.8f, 0.3f, 0.3f}},
      {"coasting from 1.5", 0.0f, 1.5f, {1.0f, 0.5f, 0.0f, 0.0f}},
  };
  for (const ThrustCase& c : cases) {
    Harbour h;
    BoatController* b = h.boat();
    h.step();
    // Set after the first step, so that step cannot alter the starting value.
    b->accel = c.start;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      b->stepThrust(c.input);
      EXPECT_NEAR(b->accel, c.expected[i], 1e-5f) << c.name << ", step " << i + 1;
    }
  }
}

TEST(Boat, ThrustStopsAtItsLimits) {
  Harbour h;
  BoatController* b = h.boat();
  h.step();
  EXPECT_FLOAT_EQ(b->accelBreak, 30.0f);
  // At 0.5 a step the limit of 100 is reached after 200 steps; the other 200 show that it holds.
  for (int i = 0; i < 400; ++i) b->stepThrust(1.0f);
  EXPECT_FLOAT_EQ(b->accel, 100.0f);
  b->accel = 0.0f;
  // Half input settles at a thrust of 0.5, the input's own value, rather than climbing slowly to
  // 100.
  for (int i = 0; i < 200; ++i) b->stepThrust(0.5f);
  EXPECT_NEAR(b->accel, 0.5f, 1e-4f);
  b->accel = 0.0f;
  // Reverse reaches -30 after 30 steps and stays there, the negative of accelBreak.
  for (int i = 0; i < 100; ++i) b->stepThrust(-1.0f);
  EXPECT_FLOAT_EQ(b->accel, -30.0f);
}

TEST(Boat, TiltFromTheBaselineIsScaledToLengthOne) {
  Harbour h;
  h.tilt = {0.1f, 0.2f, -1.0f};
  BoatController* b = h.boat();
  h.step();
  EXPECT_EQ(b->m_androidInputInit, glm::vec2(0.1f, 0.2f));
  EXPECT_EQ(b->m_verticalInput, 0.0f);
  // Forward is a drop in y from the baseline and sideways a rise in x. The length is the root of
  // 0.64 + 0.81, about 1.204, so the inputs shrink to about 0.664 and 0.747 and keep their ratio.
  h.tilt = {0.1f + 0.9f, 0.2f - 0.8f, -1.0f};  // v = 0.8, h = 0.9
  h.step();
  const float length = std::sqrt(0.8f * 0.8f + 0.9f * 0.9f);
  EXPECT_NEAR(b->m_verticalInput, 0.8f / length, 1e-5f);
  EXPECT_NEAR(b->m_horizontalInput, 0.9f / length, 1e-5f);
  // This tilt has length 0.5, so it passes through unscaled: only inputs longer than 1 are
  // shortened.
  h.tilt = {0.1f - 0.3f, 0.2f - 0.4f, -1.0f};
  h.step();
  EXPECT_NEAR(b->m_verticalInput, 0.4f, 1e-5f);
  EXPECT_NEAR(b->m_horizontalInput, -0.3f, 1e-5f);

  // The current attitude can become the new neutral.
  b->initPosition();
  // The device has not moved since the last step, so a zero here comes from the new baseline
  // alone.
  h.step();
  EXPECT_NEAR(b->m_verticalInput, 0.0f, 1e-6f);
}

TEST(Boat, KeysStandInForTheTiltOnADesktop) {
  Harbour h;
  BoatController* b = h.boat();
  h.held = {bc::Key::I};
  h.step();
  EXPECT_EQ(b->m_verticalInput, 1.0f);
  // K and L together give -1 and 1, a length of root 2, and go through the same scaling as the
  // tilt: each ends at about 0.707 in size.
  h.held = {bc::Key::K, bc::Key::L};
  h.step();
  EXPECT_NEAR(b->m_verticalInput, -std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(b->m_horizontalInput, std::sqrt(0.5f), 1e-6f);
}

TEST(Boat, ForwardThrustPushesAlongTheBoatsOwnAxis) {
  Harbour h;
  BoatController* b = h.boat();
  b->m_accelerationTorqueFactor = 0.0f;  // no pitching up: the push stays level
  // Turned 90 degrees about y, the boat's forward axis lies along world x. A push along world z
  // instead would show in v.z.
  b->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  h.held = {bc::Key::I};
  h.steps(30);
  const glm::vec3 v = b->gameObject().getComponent<bc::RigidBody>()->velocity();
  EXPECT_GT(v.x, 2.0f);
  EXPECT_LT(std::fabs(v.z), 1e-3f);
  EXPECT_LT(std::fabs(v.y), 1e-3f);
}

TEST(Boat, MotorsSwingTowardSeventyDegreesAgainstTheTurn) {
  Harbour h;
  BoatController* b = h.boat();
  bc::GameObject* motor = bc::GameObject::create("Motor", &b->gameObject());
  motor->transform().setLocalEulerAngles({10.0f, 0.0f, 5.0f});
  b->m_motors = {motor};
  h.step();
  // Inputs are set and fixedUpdate() is called by hand, because a tick would read the level tilt
  // again and overwrite them.
  b->setInputs(0.0f, 1.0f);
  b->fixedUpdate();  // one step: a fifth of the way
  // A fifth of the way from 0 to -70 is -14, which reads back as 346 because the angles come back
  // in the range 0 to 360.
  EXPECT_NEAR(motor->transform().localEulerAngles().y, 360.0f - 14.0f, 1e-3f);
  // Each step leaves 0.8 of the gap, so after 61 steps less than 0.001 degrees remain. The motor's
  // own x and z angles must survive the swing.
  for (int i = 0; i < 60; ++i) b->fixedUpdate();
  const glm::vec3 e = motor->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 360.0f - 70.0f, 1e-2f);
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.z, 5.0f, 1e-3f);
}

struct PitchCase {
  float input;
  float target;
};

TEST(Boat, MotorPitchHeadsForItsTarget) {
  // Forward targets are 1.2 times the input but not below 0.4: 0.5 gives 0.6, while 0.2 would give
  // 0.24 and is raised to 0.4. Full reverse heads for 0.84.
  const PitchCase cases[] = {{1.0f, 1.2f}, {-1.0f, 0.84f}, {0.0f, 0.4f}, {0.2f, 0.4f}, {0.5f, 0.6f}};
  for (const PitchCase& c : cases) {
    Harbour h;
    BoatController* b = h.boat();
    auto* source = b->gameObject().addComponent<bc::AudioSource>();
    b->m_boatAudioSource = source;
    h.step();
    // Set after the step, which may already have moved the pitch; the expected value counts from
    // exactly 1.
    source->setPitch(1.0f);
    b->setInputs(c.input, 0.0f);
    b->fixedUpdate();
    // A hundredth of the way per 0.02 s step.
    EXPECT_NEAR(source->pitch(), 1.0f + (c.target - 1.0f) * 0.01f, 1e-5f) << "input " << c.input;
    // With audio off a further update must leave the pitch alone. For input 1 it stays at 1.002,
    // where another step would have made it about 1.004.
    b->m_enableAudio = false;
    b->fixedUpdate();
    EXPECT_NEAR(source->pitch(), 1.0f + (c.target - 1.0f) * 0.01f, 1e-5f);
  }
}

// --- ripples ---------------------------------------------------------------------------------

struct Water {
  // A pond with a water plane that carries the ripple script and a stone to hit it with. The
  // plane's centre (1, 2) and the stone's place (-4, 7) differ in x and z, so a swapped axis or
  // sign shows in the offsets.
  seatest::Pond pond;
  CollisionScript* ripples = nullptr;
  bc::GameObject* water = nullptr;
  bc::RigidBody* stone = nullptr;

  Water() {
    water = bc::GameObject::create("Water");
    water->transform().setPosition({1.0f, 0.0f, 2.0f});
    auto* r = water->addComponent<bc::MeshRenderer>();
    r->mesh = bc::Primitives::get(bc::PrimitiveType::Plane);  // 10 x 10
    r->setMaterial(std::make_shared<bc::Material>(bc::Shaders::Water));
    ripples = water->addComponent<CollisionScript>();
    ripples->magnitudeDivider = 0.1f;
    ripples->speedWaveSpread = 0.25f;
    stone = pond.box({-4.0f, 5.0f, 7.0f}, {0.2f, 0.2f, 0.2f})->getComponent<bc::RigidBody>();
    pond.frame();
  }
  bc::Material& material() { return *water->getComponent<bc::MeshRenderer>()->material(); }
  // Slots are numbered from 1 in the material and from 0 in the script's arrays, so slot 1 goes
  // with distance[0]. The fallback of -1 sets a property that was never written apart from an idle
  // one, which holds 0.
  float slot(const char* base, int n) { return material().getFloat(std::string(base) + std::to_string(n), -1.0f); }
  // Calls the contact handler directly with a hand-made contact, so no fall has to be simulated.
  // With the divider at 0.1, a speed of 5 starts a ring of amplitude 0.5.
  void hit(float speed) {
    stone->setVelocity({0.0f, -speed, 0.0f});
    bc::Contact c;
    c.other = &stone->gameObject();
    c.otherBody = stone;
    c.otherPosition = stone->transform().position();
    ripples->onContactBegin(c);
  }
};

TEST(Ripples, ARingGrowsAndFadesUntilItsSlotIsCleared) {
  Water w;
  EXPECT_EQ(w.slot("_WaveAmplitude", 1), 0.0f);  // every slot exists and is idle
  w.hit(5.0f);
  EXPECT_EQ(w.ripples->waveNumber, 1);
  EXPECT_FLOAT_EQ(w.slot("_WaveAmplitude", 1), 0.5f);
  EXPECT_FLOAT_EQ(w.slot("_xImpact", 1), -4.0f);
  EXPECT_FLOAT_EQ(w.slot("_zImpact", 1), 7.0f);
  // The distances run from the stone to the plane's centre: 1 - (-4) = 5 and 2 - 7 = -5. The
  // offsets are these over the plane's width of 10, times 2.5, so 1.25 and -1.25.
  EXPECT_FLOAT_EQ(w.ripples->distanceX, 5.0f);
  EXPECT_FLOAT_EQ(w.ripples->distanceZ, -5.0f);
  EXPECT_FLOAT_EQ(w.slot("_OffsetX", 1), 5.0f / 10.0f * 2.5f);
  EXPECT_FLOAT_EQ(w.slot("_OffsetZ", 1), -5.0f / 10.0f * 2.5f);
  EXPECT_EQ(w.ripples->impactPos[0], glm::vec2(-4.0f, 7.0f));

  w.pond.frame();
  EXPECT_FLOAT_EQ(w.slot("_WaveAmplitude", 1), 0.5f * 0.98f);
  EXPECT_FLOAT_EQ(w.slot("_Distance", 1), 0.25f);
  // The script's array keeps the starting amplitude; the fading value, 0.49 after one frame, is in
  // the material.
  EXPECT_FLOAT_EQ(w.ripples->waveAmplitude[0], 0.5f);
  w.pond.frames(193);  // 194 frames: 0.5 * 0.98^194 is just under 0.01
  EXPECT_GT(w.slot("_WaveAmplitude", 1), 0.0f);
  EXPECT_LT(w.slot("_WaveAmplitude", 1), 0.01f);
  EXPECT_NEAR(w.slot("_Distance", 1), 194 * 0.25f, 1e-3f);
  // The amplitude fell below 0.01 in frame 194, but the slot is cleared one frame later, so that
  // last faint value is still drawn.
  w.pond.frame();
  EXPECT_EQ(w.slot("_WaveAmplitude", 1), 0.0f);
  EXPECT_EQ(w.ripples->distance[0], 0.0f);
  w.pond.frames(3);
  // Clearing resets the script's distance but not the material's, which stays at 195 * 0.25 =
  // 48.75.
  EXPECT_NEAR(w.slot("_Distance", 1), 195 * 0.25f, 1e-3f);  // an idle slot no longer grows
}

TEST(Ripples, ImpactsTakeTheEightSlotsInTurn) {
  Water w;
  for (int i = 1; i <= 8; ++i) {
    w.hit(static_cast<float>(i));
    EXPECT_EQ(w.ripples->waveNumber, i);
  }
  // Gives all eight rings some distance, so the restart of slot 1 can be told from the slots that
  // carry on.
  w.pond.frames(10);
  EXPECT_GT(w.ripples->distance[0], 0.0f);
  w.hit(3.0f);  // the ninth restarts slot 1
  EXPECT_EQ(w.ripples->waveNumber, 1);
  EXPECT_FLOAT_EQ(w.slot("_WaveAmplitude", 1), 0.3f);
  EXPECT_EQ(w.ripples->distance[0], 0.0f);
  EXPECT_GT(w.ripples->distance[1], 0.0f);  // the others keep going
}

TEST(Ripples, ABodyWithoutARigidBodyMakesNoRing) {
  Water w;
  bc::GameObject* leaf = bc::GameObject::create("Leaf");
  bc::Contact c;
  c.other = leaf;
  // otherBody is left unset, and the handler must return before it takes a slot: waveNumber stays
  // 0.
  w.ripples->onContactBegin(c);
  EXPECT_EQ(w.ripples->waveNumber, 0);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(w.slot("_WaveAmplitude", n), 0.0f);
}

TEST(Ripples, SomethingFallingIntoTheWaterLeavesARing) {
  Water w;
  // Here the contact comes from physics instead of hit(). The box is 2 high and centred 1 below
  // the plane, so its top lies at the water's surface. One entry must make one ring, however long
  // the stone stays inside.
  auto* trigger = w.water->addComponent<bc::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {50.0f, 2.0f, 50.0f};
  trigger->center = {0.0f, -1.0f, 0.0f};
  w.stone->setUseGravity(true);
  w.pond.frames(80);
  EXPECT_EQ(w.ripples->waveNumber, 1);
  EXPECT_EQ(w.ripples->impactPos[0].x, -4.0f);
  EXPECT_GT(w.ripples->distance[0], 0.0f);
  EXPECT_GT(w.slot("_WaveAmplitude", 1), 0.0f);
}

TEST(Boat, RidesTheRoughSeaOfTheFirstLevel) {
  testing::GameRun run({}, "boat");
  // The options have to be complete before the Runtime is built from them. The test then ticks the
  // runtime itself instead of calling play().
  run.options.startLevel = 1;
  run.options.frames = 1;
  run.runtime = std::make_unique<bc::Runtime>(run.options);
  ASSERT_TRUE(run.runtime->init(installGame));
  // One second at the fixed frame time, to get the level running before the boat is measured.
  for (int i = 0; i < 60; ++i) run.runtime->tick();
  bc::Ocean* sea = bc::Ocean::instance();
  bc::GameObject* boat = run.runtime->engine().findObject("fishingBoat");
  ASSERT_TRUE(sea && boat);
  EXPECT_EQ(sea->gameObject().name(), "OceanHeavy");
  EXPECT_EQ(boat->getComponent<Buoyancy>()->ocean.get(), sea);

  // Over the next seconds it rises and falls with the waves, upright, never far from the surface.
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 120; ++i) {
    run.runtime->tick();
    const glm::vec3 p = boat->transform().position();
    EXPECT_NEAR(p.y, sea->heightFine(p.x, p.z), 1.0f) << "frame " << i;
    // An up.y of 0.8 is a lean of about 37 degrees.
    EXPECT_GT(boat->transform().up().y, 0.8f) << "frame " << i;
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  // Without this a flat sea with a motionless boat would pass the checks above.
  EXPECT_GT(highest - lowest, 0.2f) << lowest << " .. " << highest;
  EXPECT_LT(glm::length(glm::vec2(boat->transform().position().x - 509.7f, boat->transform().position().z - 319.4f)), 3.0f);
}

// The boat out fishing beside the player is nobody's to drive: the tilt and the keys leave it
// alone, and it swings slowly on its own.
TEST(Boat, TheBackgroundBoatKeepsItsOwnGentleSwingWhateverThePlayerTilts) {
  // Plays one whole run and returns the boat's rotation and position for each tick. Seed and frame
  // time are the same for both runs, so the steering input is the only difference between them.
  const auto poses = [](bool playerTilts) {
    testing::GameRun run({}, "boat-helm");
    run.options.startLevel = 1;
    run.options.frames = 1;
    run.runtime = std::make_unique<bc::Runtime>(run.options);
    EXPECT_TRUE(run.runtime->init(installGame));
    if (playerTilts) {
      run.runtime->engine().input().keyPress(bc::Key::I);
      run.runtime->engine().input().keyPress(bc::Key::L);
      run.runtime->engine().input().setAcceleration({0.6f, -0.5f, 0.0f});
    }
    std::vector<glm::quat> turns;
    std::vector<glm::vec3> places;
    for (int i = 0; i < 600; ++i) {
      run.runtime->tick();
      // Looked up anew each tick because the boat need not exist in the first ones; a tick without
      // it adds no entry.
      if (bc::GameObject* boat = run.runtime->engine().findObject("fishingBoat")) {
        turns.push_back(boat->transform().rotation());
        places.push_back(boat->transform().position());
      }
    }
    return std::make_pair(turns, places);
  };
  const auto still = poses(false);
  const auto tilted = poses(true);
  // Two empty lists would compare equal, so the boat must have been there for most of the 600
  // ticks.
  ASSERT_GT(still.first.size(), 500u);
  // An exact comparison with no tolerance: even a slight influence of the input on a single tick
  // fails it.
  EXPECT_TRUE(still == tilted) << "the player's tilt and keys moved the boat";
  // Its own motion: the heading wanders a few degrees and no more; it stays where it lies.
  float widest = 0.0f;
  for (const glm::quat& q : still.first) {
    // The heading is taken from the turned forward axis: 0 degrees along z and 90 along x. The
    // swing is measured from a heading of 10 degrees.
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    widest = std::max(widest, std::fabs(yaw - 10.0f));
  }
  EXPECT_GT(widest, 1.0f);
  EXPECT_LT(widest, 30.0f);
  EXPECT_LT(glm::length(glm::vec2(still.second.back().x - 509.7f, still.second.back().z - 319.4f)), 3.0f);
}

}  // namespace
}  // namespace brine
