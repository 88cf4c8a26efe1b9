// Fish life: the wandering behaviour of the line end and the spawner that fills the water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "world/BasicAI.h"
#include "world/FishSpawnScript.h"

namespace brine {
namespace {

// One simulated frame lasts a sixtieth of a second, so the frame counts below convert directly: 45
// frames are 0.75 s and 300 frames are 5 s.
constexpr float kFrame = 1.0f / 60.0f;

// Each test declares a World before it creates objects, so the engine exists first and the random
// sequence starts from the same seed. A test that draws more or fewer random numbers therefore
// does not shift the outcome of the next one.
struct World {
  bc::Engine engine;
  World() {
    bc::Log::setEcho(false);
    bc::Random::seed(7);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrame);
  }
};

bc::GameObject* at(const char* name, const glm::vec3& p) {
  bc::GameObject* o = bc::GameObject::create(name);
  o->transform().setPosition(p);
  return o;
}

// `from` is a bc::Log::count() taken earlier in the same test, so lines written before that mark
// are not counted. It must not exceed the present number of lines, or the start iterator would lie
// past the end.
long linesSince(std::size_t from, const std::string& text) {
  const auto& lines = bc::Log::lines();
  return std::count_if(lines.begin() + static_cast<long>(from), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// --- BasicAI -----------------------------------------------------------------------------------

TEST(BasicAI, ReachesAWaypointThreeUnitsAwayAfterNinetyFrames) {
  World w;
  bc::GameObject* fish = at("ropeEnd", {1, 0, 0});
  bc::GameObject* waypoint = at("Waypoint", {1, 0, 3});
  auto* ai = fish->addComponent<BasicAI>();
  ai->target = {waypoint};

  // 45 frames are 0.75 s and the fish has covered 1.5 units by then, so the speed this test relies
  // on is 2 units per second, a thirtieth of a unit per frame.
  w.frames(45);
  EXPECT_TRUE(ai->isMoving);
  EXPECT_EQ(ai->newTarget.get(), waypoint);
  EXPECT_NEAR(fish->transform().position().z, 1.5f, 1e-4f);
  // Facing the waypoint as it swims.
  EXPECT_NEAR(glm::distance(fish->transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);

  // After 89 frames the fish has swum 89 / 30 = 2.967 of the 3 units. The 0.033 left is just over
  // the 0.03 checked below, so arrival has to fall on frame 90 exactly.
  w.frames(44);
  EXPECT_TRUE(ai->isMoving);
  EXPECT_GT(glm::distance(fish->transform().position(), waypoint->transform().position()), 0.03f);
  w.frames(1);
  EXPECT_FALSE(ai->isMoving);
  EXPECT_LT(glm::distance(fish->transform().position(), waypoint->transform().position()), 1e-5f);
  // Later frames pick again; with one waypoint it is the same one, and the fish stays.
  w.frames(120);
  EXPECT_EQ(ai->newTarget.get(), waypoint);
  EXPECT_EQ(fish->transform().position(), waypoint->transform().position());
}

TEST(BasicAI, PicksEveryWaypointInTurnAtRandom) {
  World w;
  bc::GameObject* fish = at("fish", {0, 0, 0});
  auto* ai = fish->addComponent<BasicAI>();
  // At 50 units per second a frame covers 0.83 units. The waypoints lie 1.41 or 2 units apart, so
  // a leg takes two or three frames and 600 frames hold many arrivals.
  ai->speed = 50.0f;
  bc::GameObject* a = at("A", {1, 0, 0});
  bc::GameObject* b = at("B", {0, 0, 1});
  bc::GameObject* c = at("C", {-1, 0, 0});
  ai->target = {a, b, c};
  int visits[3] = {0, 0, 0};
  for (int i = 0; i < 600; ++i) {
    w.frames(1);
    // isMoving is false on a frame that ends at the waypoint, and newTarget still names the one
    // just reached, so the visit can be credited before the next pick.
    if (!ai->isMoving) {
      const bc::GameObject* reached = ai->newTarget.get();
      EXPECT_EQ(fish->transform().position(), reached->transform().position());
      ++visits[reached == a ? 0 : reached == b ? 1 : 2];
    }
  }
  for (int v : visits) EXPECT_GT(v, 20);
}

TEST(BasicAI, SwitchedOffItStaysAndThenCarriesOnToTheSameWaypoint) {
  World w;
  bc::GameObject* fish = at("ropeEnd", {0, 0, 0});
  auto* ai = fish->addComponent<BasicAI>();
  ai->target = {at("A", {10, 0, 0}), at("B", {-10, 0, 0})};
  w.frames(30);
  const bc::GameObject* heading = ai->newTarget.get();
  const glm::vec3 stopped = fish->transform().position();
  ai->setEnabled(false);
  w.frames(30);
  EXPECT_EQ(fish->transform().position(), stopped);
  ai->setEnabled(true);
  w.frames(30);
  EXPECT_EQ(ai->newTarget.get(), heading);
  // 30 frames before the pause and 30 after it give 1 unit each, 2 in all; the frames while
  // switched off add nothing. The absolute value is needed because the random pick may be the
  // waypoint on either side.
  EXPECT_NEAR(std::fabs(fish->transform().position().x), 2.0f, 1e-4f);
}

TEST(BasicAI, WithoutWaypointsItStaysAndSaysSoOnce) {
  World w;
  const std::size_t from = bc::Log::count();
  bc::GameObject* fish = at("lonely", {2, 1, 0});
  auto* ai = fish->addComponent<BasicAI>();
  w.frames(60);
  EXPECT_EQ(fish->transform().position(), glm::vec3(2, 1, 0));
  EXPECT_FALSE(ai->isMoving);
  EXPECT_EQ(linesSince(from, "BasicAI: lonely has no waypoints"), 1);
}

// --- FishSpawnScript ---------------------------------------------------------------------------

struct Pond {
  // Plain pointers for the test to reach the objects through; the struct frees none of them.
  FishSpawnScript* spawn;
  bc::GameObject* spawner;
  bc::GameObject* bass;
  bc::GameObject* perch;
};

// The template is parked at y = -20, far from the spawner, so a copy found at the spawner must
// have been placed there. The offset child gives the copy test a hierarchy, a local position and a
// mesh to compare.
bc::GameObject* fishModel(const char* name) {
  bc::GameObject* fish = bc::GameObject::create(name);
  fish->transform().setPosition({0, -20, 0});
  bc::GameObject* body = bc::GameObject::create("Body", fish);
  body->transform().setLocalPosition({0, 0, 0.2f});
  auto* r = body->addComponent<bc::MeshRenderer>();
  r->mesh = bc::Primitives::get(bc::PrimitiveType::Sphere);
  r->setMaterial(std::make_shared<bc::Material>());
  return fish;
}

// The spawner component has not run a frame when this returns. Tests set chances and intervals
// afterwards, then either call spawnFish() directly or tick the engine.
Pond pond() {
  Pond p{};
  p.spawner = at("spawner", {3, -1, 8});
  p.bass = fishModel("bass");
  p.perch = fishModel("perch");
  p.spawn = bc::GameObject::create("FishSpawn")->addComponent<FishSpawnScript>();
  p.spawn->spawner = p.spawner;
  p.spawn->bass = p.bass;
  p.spawn->perch = p.perch;
  return p;
}

// The whole name must match, so neither the templates nor the "Body" children are counted.
int copiesOf(bc::Engine& engine, const std::string& name) {
  int n = 0;
  engine.forEachObject([&](bc::GameObject& o) { n += o.name() == name + "(Clone)" ? 1 : 0; });
  return n;
}

TEST(FishSpawnScript, RollsAtOrBelowTheChanceSpawnTheFirstKindThenTheSecond) {
  struct Case {
    const char* name;
    bool spawnBass;
    float bassChance;
    bool spawnPerch;
    float perchChance;
    // Both bounds are inclusive. A chance of 20 succeeds on rolls 0 to 20, so about 420 of 2000
    // are expected and 340 to 500 accepted; a chance of 0 expects about 20 and accepts 5 to 45.
    int bassLow, bassHigh, perchLow, perchHigh;  // of 2000 attempts
  };
  // An attempt makes one fish at most: the second kind gets its turn only when the first is off or
  // its roll failed. That is why the first row expects no perch although its chance is 99 too.
  const Case cases[] = {
      {"every roll is at most 99", true, 99, true, 99, 2000, 2000, 0, 0},
      {"roll 0 counts", true, 0, true, -1, 5, 45, 0, 0},  // 1 in 100
      {"21 of 100 rolls", true, 20, false, 0, 340, 500, 0, 0},
      {"the second kind after the first failed", true, -1, true, 99, 0, 0, 2000, 2000},
      {"the first kind switched off", false, 99, true, 0, 0, 0, 5, 45},
      {"both switched off", false, 99, false, 99, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Pond p = pond();
    FishSpawnScript& s = *p.spawn;
    s.spawnBass = c.spawnBass;
    s.bassSpawnChance = c.bassChance;
    s.spawnPerch = c.spawnPerch;
    s.perchSpawnChance = c.perchChance;
    // Set far above the 2000 attempts, so that the cap cannot affect the counts.
    s.fishMax = 1000000;
    glm::vec3 lastBassScale = p.bass->transform().localScale();
    int resized = 0;
    for (int i = 0; i < 2000; ++i) {
      s.spawnFish();
      const glm::vec3 scale = p.bass->transform().localScale();
      // An exact comparison with the scale of the previous attempt; a change in one axis is enough
      // to count as a resize.
      resized += scale != lastBassScale ? 1 : 0;
      lastBassScale = scale;
      for (int k = 0; k < 3; ++k) {
        ASSERT_GE(scale[k], s.bassSizeMin);
        ASSERT_LE(scale[k], s.bassSizeMax);
        ASSERT_GE(p.perch->transform().localScale()[k], s.perchSizeMin);
        ASSERT_LE(p.perch->transform().localScale()[k], s.perchSizeMax);
      }
      ASSERT_GE(s.spawnRotation, 1.0f);
      ASSERT_LE(s.spawnRotation, 359.0f);
    }
    const int bass = copiesOf(w.engine, "bass");
    const int perch = copiesOf(w.engine, "perch");
    EXPECT_GE(bass, c.bassLow);
    EXPECT_LE(bass, c.bassHigh);
    EXPECT_GE(perch, c.perchLow);
    EXPECT_LE(perch, c.perchHigh);
    // One counter covers both kinds.
    EXPECT_EQ(s.fishCount, bass + perch);
    // The templates are resized on every attempt, whether or not a copy is made.
    EXPECT_EQ(resized, 2000);
  }
}

TEST(FishSpawnScript, ACopyAppearsAtTheSpawnerTurnedAndSized) {
  World w;
  Pond p = pond();
  p.spawn->spawnPerch = false;
  // With a chance of 99 every roll succeeds, so the single attempt below is certain to make a
  // copy.
  p.spawn->bassSpawnChance = 99;
  p.spawn->spawnFish();
  bc::GameObject* copy = nullptr;
  w.engine.forEachObject([&](bc::GameObject& o) {
    if (o.name() == "bass(Clone)") copy = &o;
  });
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), p.spawner->transform().position());
  // A turn about y by this angle points forward along (sin, 0, cos): 0 degrees faces +z and 90
  // degrees faces +x.
  const float heading = p.spawn->spawnRotation * 3.14159265f / 180.0f;
  EXPECT_NEAR(glm::distance(copy->transform().forward(), glm::vec3(std::sin(heading), 0, std::cos(heading))), 0.0f, 1e-5f);
  const glm::vec3 scale = copy->transform().localScale();
  for (int k = 0; k < 3; ++k) {
    // The copy is checked against its own scale range, not against the bassSizeMin to bassSizeMax
    // range that applies to the template.
    EXPECT_GE(scale[k], FishSpawnScript::kCopyScaleMin);
    EXPECT_LE(scale[k], FishSpawnScript::kCopyScaleMax);
  }
  // The model comes along: its parts, where they sit, and what they draw.
  ASSERT_EQ(copy->childCount(), 1);
  bc::GameObject* body = copy->child(0);
  EXPECT_EQ(body->name(), "Body");
  EXPECT_EQ(body->transform().localPosition(), glm::vec3(0, 0, 0.2f));
  auto* renderer = body->getComponent<bc::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Pointer equality: the copy draws the same mesh object as the template, not a duplicate of it.
  EXPECT_EQ(renderer->mesh, p.bass->child(0)->getComponent<bc::MeshRenderer>()->mesh);
  // Only the template is resized later; the copy keeps its size.
  p.spawn->fishSize();
  EXPECT_EQ(copy->transform().localScale(), scale);
}

TEST(FishSpawnScript, SpawnsAtOnceThenEveryIntervalUpToTheCap) {
  struct Case {
    float interval;
    int frames;
    int copies;
  };
  const Case cases[] = {
      {2.0f, 300, 3},  // at 0, 2 and 4 s of five
      {0.0f, 10, 10},  // every frame
      {0.0f, 60, 25},  // no more than fishMax
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    World w;
    const std::size_t from = bc::Log::count();
    Pond p = pond();
    // Equal bounds leave the random interval a single possible value, which makes the number of
    // spawns exact.
    p.spawn->spawnMin = p.spawn->spawnMax = c.interval;
    p.spawn->spawnPerch = false;
    p.spawn->bassSpawnChance = 99;
    w.frames(c.frames);
    EXPECT_EQ(p.spawn->spawnTime, c.interval);
    EXPECT_EQ(copiesOf(w.engine, "bass"), c.copies);
    EXPECT_EQ(p.spawn->fishCount, c.copies);
    // The zero interval must be reported once per spawner, not once per frame; a positive interval
    // must not be reported at all.
    EXPECT_EQ(linesSince(from, "spawning every frame instead"), c.interval > 0.0f ? 0 : 1);
  }
}

TEST(FishSpawnScript, HiddenItMakesNoneAndShownAgainItGoesOn) {
  World w;
  Pond p = pond();
  p.spawn->spawnMin = p.spawn->spawnMax = 1.0f;
  p.spawn->spawnPerch = false;
  p.spawn->bassSpawnChance = 99;
  // 70 frames are 1.17 s, which is past the second spawn and well short of the one due at 2 s.
  w.frames(70);  // at 0 and 1 s
  ASSERT_EQ(copiesOf(w.engine, "bass"), 2);
  p.spawn->gameObject().setActive(false);
  // Three seconds would have room for three more spawns if hiding the object did not stop them.
  w.frames(180);
  EXPECT_EQ(copiesOf(w.engine, "bass"), 2);
  p.spawn->gameObject().setActive(true);
  // 125 frames are 2.08 s, enough for spawns 1 s and 2 s after showing, which brings the total to
  // four. A spawn at the moment of showing would make it five.
  w.frames(125);  // a second after showing, and the next
  EXPECT_EQ(copiesOf(w.engine, "bass"), 4);
}

}  // namespace
}  // namespace brine
