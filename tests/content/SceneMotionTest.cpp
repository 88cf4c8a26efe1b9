// The dressing's moving parts: the cloud piece setting the sky, wind gusts that never shrink to
// a hairline, and a splash that waits to be thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/models/SceneMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace brine::models {
namespace {

// One 60 Hz frame, so step(3) below advances the engine by 0.05 s.
constexpr float kStep = 1.0f / 60.0f;

// The skybox setting is static and outlives the engine, so the destructor clears it and a sky set
// in one case cannot reach the next. Its body runs before the engine member is destroyed.
struct Stage {
  bc::Engine engine;
  Stage() { bc::Log::setEcho(false); }
  ~Stage() { bc::RenderSettings::setSkybox(nullptr); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.tick(kStep);
  }
};

// Inactive, so that its behaviours wake only once they are set up, as in a built scene.
bc::GameObject* made(const char* name) {
  bc::GameObject* o = bc::GameObject::create(name);
  o->setActive(false);
  return o;
}

// Needs a MeshRenderer with its mesh already set, since neither pointer is checked; call it only
// after the stage has stepped.
const bc::Mesh& meshOf(bc::GameObject& o) { return *o.getComponent<bc::MeshRenderer>()->mesh; }

TEST(CloudDeck, RaisesTheSkysCloudsAndNeverLowersThem) {
  struct Case {
    const char* name;
    float skyCover, skyDark, deckCover, deckDark, cover, dark;
  };
  // Cover and dark are each the larger of the sky's value and the deck's, taken separately: in the
  // last case cover stays max(0.6, 0.5) = 0.6 while dark rises to max(0.1, 0.4) = 0.4.
  const Case cases[] = {
      {"a fair sky clouds over", 0.3f, 0.0f, 0.8f, 0.75f, 0.8f, 0.75f},
      {"a stormier sky keeps its own", 0.9f, 0.9f, 0.55f, 0.2f, 0.9f, 0.9f},
      {"one raised, one kept", 0.6f, 0.1f, 0.5f, 0.4f, 0.6f, 0.4f},
  };
  for (const Case& c : cases) {
    Stage s;
    auto sky = std::make_shared<bc::Material>(bc::Shaders::Sky);
    sky->setFloat("_CloudCover", c.skyCover);
    sky->setFloat("_CloudDark", c.skyDark);
    bc::RenderSettings::setSkybox(sky);
    auto* deck = bc::GameObject::create("Clouds")->addComponent<CloudDeck>();
    deck->cover = c.deckCover;
    deck->dark = c.deckDark;
    s.step();
    EXPECT_FLOAT_EQ(sky->getFloat("_CloudCover"), c.cover) << c.name;
    EXPECT_FLOAT_EQ(sky->getFloat("_CloudDark"), c.dark) << c.name;
  }
}

TEST(CloudDeck, WithoutASkyDoesNothing) {
  Stage s;
  bc::RenderSettings::setSkybox(nullptr);
  bc::GameObject::create("Clouds")->addComponent<CloudDeck>();
  s.step();
  EXPECT_EQ(bc::RenderSettings::skybox(), nullptr);
}

// One gust at `distance` ahead of the main camera: its widest point's half height and alpha.
struct Gust {
  float half;
  float alpha;
};
Gust gustAt(float distance) {
  Stage s;
  auto* eye = bc::GameObject::create("Eye")->addComponent<bc::Camera>();
  eye->isMainCamera = true;
  bc::GameObject* o = made("Wind");
  o->transform().setPosition({0.0f, 0.0f, distance});
  auto* wind = o->addComponent<Particles>();
  wind->kind = Particles::Kind::Wind;
  wind->count = 1;
  // So small a box keeps the single gust practically at the object's position, which makes
  // `distance` its distance from the camera.
  wind->box = {0.01f, 0.01f, 0.01f};
  wind->velocity = {1.0f, 0.0f, 0.0f};
  wind->size = 0.03f;
  wind->colour = {1.0f, 1.0f, 1.0f, 0.3f};
  o->setActive(true);
  s.step(2);
  const bc::Mesh& m = meshOf(*o);
  // Vertices 1 and 2 are the two sides of the gust's middle, so half their gap in y is the half
  // height. The numbers are copied out because the stage ends with this call.
  return {0.5f * std::fabs(m.positions[1].y - m.positions[2].y), m.colors[1].a};
}

TEST(WindGusts, FarGustsGrowWiderAndFainterWithTheSameWhite) {
  const Gust near = gustAt(2.0f), far = gustAt(60.0f);
  // A pixel at 720 lines with a 60 degree view is about 0.0016 per unit of distance.
  const float pixel = 2.0f * std::tan(0.5236f) / 720.0f;
  // At 60 units a pixel spans about 0.096, so the gust must be at least 0.28 across, far more than
  // its set size of 0.03.
  EXPECT_GE(far.half * 2.0f, 2.9f * pixel * 60.0f) << "at least a few pixels across";
  EXPECT_LT(far.alpha, near.alpha);
  // Width times alpha stays constant: a gust widened tenfold has a tenth of the alpha.
  EXPECT_NEAR(far.half * far.alpha, near.half * near.alpha, 1e-4f) << "the same amount of white";
  EXPECT_NEAR(near.alpha, 0.3f, 1e-5f) << "a near gust keeps its own width and alpha";
}

TEST(WindGusts, FadeAtBothEnds) {
  Stage s;
  bc::GameObject* o = made("Wind");
  auto* wind = o->addComponent<Particles>();
  wind->kind = Particles::Kind::Wind;
  wind->count = 3;
  o->setActive(true);
  s.step();
  const bc::Mesh& m = meshOf(*o);
  // Each gust takes four vertices in a row: head, two for the middle, tail. The second gust
  // therefore starts at index 4 and ends at 7.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m.colors[i * 4].a, 0.0f) << "head";
    EXPECT_EQ(m.colors[i * 4 + 3].a, 0.0f) << "tail";
    EXPECT_GT(m.colors[i * 4 + 1].a, 0.0f) << "middle";
  }
}

TEST(Burst, HeldBackUntilPlayedThenThrownFromWhereAsked) {
  Stage s;
  bc::GameObject* o = made("Splash");
  auto* burst = o->addComponent<Burst>();
  burst->count = 5;
  // Set while the object is still inactive, so that waking it does not throw the droplets.
  burst->onShow = false;
  o->setActive(true);
  s.step(3);
  const bc::Mesh& m = meshOf(*o);
  for (const glm::vec4& c : m.colors) EXPECT_EQ(c.a, 0.0f) << "nothing thrown on show";
  const glm::vec3 from{1.0f, -0.2f, -6.0f};
  // No step follows, so play itself must write the new positions and colours, and into the same
  // mesh that `m` already refers to.
  burst->play(from);
  float nearest = 1e9f;
  for (const glm::vec3& p : m.positions) nearest = std::min(nearest, glm::length(p - from));
  EXPECT_LT(nearest, 0.2f) << "droplets start at the given place";
  EXPECT_GT(m.colors[0].a, 0.5f);
}

}  // namespace
}  // namespace brine::models
