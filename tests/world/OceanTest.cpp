// The Ocean component: the scene's one sea, brought to game time once per frame, answering in
// world units around its object, and drawing the same surface that it answers for.
#include <gtest/gtest.h>

#include <cmath>

#include "SeaTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace brine {
namespace {

using seatest::KnownSea;

// Both the component under test and the plain reference surface are built from these settings, so
// their waves can be compared value by value. A tile is 32 units wide, the length the drawn-mesh
// test multiplies by its tile count.
bc::OceanSettings smallSea() {
  bc::OceanSettings s = bc::OceanSettings::heavy();
  s.gridSize = 32;
  s.tileSize = 32.0f;
  return s;
}

struct SeaScene {
  bc::Engine engine;
  bc::Ocean* ocean = nullptr;
  // The engine member is built before this body runs, so it already exists when the object is
  // created without naming one. The sea is configured here, before any frame has ticked.
  SeaScene(const glm::vec3& at = glm::vec3(0.0f)) {
    bc::Log::setEcho(false);
    bc::GameObject* o = bc::GameObject::create("Sea");
    o->transform().setPosition(at);
    ocean = o->addComponent<bc::Ocean>();
    ocean->configure(smallSea());
  }
};

TEST(Ocean, AnswersTheSurfaceOfThisFramesTimeAroundItsObject) {
  const glm::vec3 at(10.0f, 2.0f, -5.0f);
  SeaScene s(at);
  s.engine.tick(0.25f);
  bc::OceanSurface reference(smallSea());
  reference.update(0.25f);

  // The component's waves come from 16-bit snapshots of the same synthesis.
  constexpr float kStored = 1e-3f;
  // Each point is a world x and z, so p.y below is a z, not a height. The last one lies more than
  // a tile from the object on both axes, which also covers the repeat of the 32-unit tile.
  const glm::vec2 points[] = {{0.0f, 0.0f}, {13.3f, -7.9f}, {-40.2f, 61.5f}};
  for (const glm::vec2& p : points) {
    // The reference knows nothing of the object's place, so it is asked in local coordinates:
    // world (0, 0) becomes (-10, 5). Heights then get the object's y of 2 added back, while
    // sideways displacements are offsets and get nothing.
    const float lx = p.x - at.x, lz = p.y - at.z;
    EXPECT_NEAR(s.ocean->heightFine(p.x, p.y), reference.heightFine(lx, lz) + at.y, kStored);
    EXPECT_NEAR(s.ocean->heightCoarse(p.x, p.y), reference.heightCoarse(lx, lz) + at.y, kStored);
    EXPECT_NEAR(s.ocean->displacementXFine(p.x, p.y), reference.displacementXFine(lx, lz), kStored);
    EXPECT_NEAR(s.ocean->displacementXCoarse(p.x, p.y), reference.displacementXCoarse(lx, lz), kStored);
    EXPECT_NEAR(s.ocean->displacedHeightFine(p.x, p.y), reference.displacedHeightFine(lx, lz) + at.y, kStored);
  }
  EXPECT_EQ(s.ocean->readiness()[0], 1);
  EXPECT_FLOAT_EQ(s.ocean->choppinessScale(), smallSea().choppinessScale);
  EXPECT_EQ(s.ocean->wind(), smallSea().wind);
}

TEST(Ocean, WavesMoveWithGameTimeAndStandStillWhenItStops) {
  SeaScene s;
  s.engine.tick(0.1f);
  const float first = s.ocean->heightFine(3.0f, 4.0f);
  EXPECT_FLOAT_EQ(s.ocean->heightFine(3.0f, 4.0f), first);  // the same all frame long
  s.engine.tick(0.5f);
  const float later = s.ocean->heightFine(3.0f, 4.0f);
  EXPECT_NE(later, first);
  // With a zero time scale the next tick still runs a frame, but game time stays at 0.6, so the
  // height must repeat and the surface must still count as ready.
  s.engine.clock().timeScale = 0.0f;
  s.engine.tick(0.5f);
  EXPECT_FLOAT_EQ(s.ocean->heightFine(3.0f, 4.0f), later);
  EXPECT_EQ(s.ocean->readiness()[0], 1);
}

TEST(Ocean, ReadinessMarkerDropsWhileSwitchedOffOrWhileAFieldIsNotCurrent) {
  SeaScene s;
  s.engine.tick(0.1f);
  EXPECT_EQ(s.ocean->readiness()[0], 1);
  s.ocean->setEnabled(false);
  s.engine.tick(0.1f);
  EXPECT_FALSE(s.ocean->isEnabled());
  EXPECT_EQ(s.ocean->readiness()[0], 0);
  s.ocean->setEnabled(true);
  s.engine.tick(0.1f);
  EXPECT_EQ(s.ocean->readiness()[0], 1);

  auto field = std::make_shared<KnownSea>();
  s.ocean->setField(field);
  // No tick separates these flips from the reads, so the marker has to reflect the field's state
  // when it is asked, not the state at the last frame.
  field->current = false;
  EXPECT_EQ(s.ocean->readiness()[0], 0);
  field->current = true;
  EXPECT_EQ(s.ocean->readiness()[0], 1);
}

TEST(Ocean, AKnownFieldAnswersBothKindsOfQueryAndUndoesItsDisplacement) {
  SeaScene s({0.0f, 1.0f, 0.0f});
  auto field = std::make_shared<KnownSea>();
  field->slopeX = 0.5f;
  field->shiftX = 0.4f;
  field->choppiness = 0.7f;
  field->windXZ = {3.0f, -1.0f};
  s.ocean->setField(field);
  s.engine.tick(0.1f);
  // The object's height of 1 plus the slope 0.5 times x = 2 gives 2; z plays no part in this
  // plane. These two queries must come before the next two checks, which read the displacement
  // kept from the last query of each kind.
  EXPECT_FLOAT_EQ(s.ocean->heightCoarse(2.0f, 9.0f), 2.0f);
  EXPECT_FLOAT_EQ(s.ocean->heightFine(2.0f, 9.0f), 2.0f);
  EXPECT_FLOAT_EQ(s.ocean->displacementXAtLastFine(), 0.4f);
  EXPECT_FLOAT_EQ(s.ocean->displacementXAtLastCoarse(), 0.4f);
  // Drawn at x = 2 is the point resting at 1.6.
  EXPECT_FLOAT_EQ(s.ocean->displacedHeightFine(2.0f, 9.0f), 1.0f + 0.5f * 1.6f);
  EXPECT_FLOAT_EQ(s.ocean->choppinessScale(), 0.7f);
  EXPECT_EQ(s.ocean->wind(), glm::vec2(3.0f, -1.0f));
}

TEST(Ocean, DrawnMeshFollowsTheCameraAndShowsTheSurfaceThatIsAnswered) {
  SeaScene s({0.0f, -1.0f, 0.0f});
  bc::GameObject* sea = &s.ocean->gameObject();
  sea->addComponent<bc::MeshRenderer>();
  // Two tiles of 32 units make the drawn sea 64 wide, the width checked below. The tolerance there
  // leaves room for waves that push the edge vertices sideways.
  s.ocean->meshTiles = 2;
  bc::GameObject* eye = bc::GameObject::create("Eye");
  eye->transform().setPosition({100.0f, 5.0f, 50.0f});
  eye->addComponent<bc::Camera>()->isMainCamera = true;
  s.engine.tick(0.3f);

  const std::shared_ptr<bc::Mesh>& mesh = s.ocean->drawnMesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(sea->getComponent<bc::MeshRenderer>()->mesh, mesh);
  // Mesh bounds are local to the sea object, but that object stands at x = 0 and z = 0, so the
  // centre can be compared directly with the camera's world position.
  const glm::vec3 centre = mesh->bounds().center();
  EXPECT_NEAR(centre.x, 100.0f, 2.0f);
  EXPECT_NEAR(centre.z, 50.0f, 2.0f);
  EXPECT_NEAR(mesh->bounds().max.x - mesh->bounds().min.x, 64.0f, 3.0f);

  // Each drawn vertex sits (in world space) on the displaced surface the queries describe.
  const std::size_t count = mesh->positions.size();
  // The stride samples about 37 vertices spread over the whole mesh. It needs a mesh of at least
  // 37 vertices, since a smaller count would make the step zero and the loop endless.
  for (std::size_t v = 0; v < count; v += count / 37) {
    const glm::vec3 world = mesh->positions[v] + glm::vec3(0.0f, -1.0f, 0.0f);
    EXPECT_NEAR(s.ocean->displacedHeightFine(world.x, world.z), world.y, 0.02f) << "vertex " << v;
  }

  // A still sea and a still camera need no refill.
  const std::uint64_t version = mesh->version();
  s.engine.clock().timeScale = 0.0f;
  s.engine.tick(0.1f);
  EXPECT_EQ(mesh->version(), version);
}

TEST(Ocean, TheSingleInstanceIsTheFirstLiveOne) {
  bc::Engine engine;
  EXPECT_EQ(bc::Ocean::instance(), nullptr);
  bc::GameObject* first = bc::GameObject::create("First");
  auto* a = first->addComponent<bc::Ocean>();
  auto* b = bc::GameObject::create("Second")->addComponent<bc::Ocean>();
  EXPECT_EQ(bc::Ocean::instance(), a);
  // The second sea must take over as soon as the first is destroyed, before a frame has run, and
  // the tick afterwards must not change that.
  bc::destroy(first);
  EXPECT_EQ(bc::Ocean::instance(), b);
  engine.tick(0.1f);
  EXPECT_EQ(bc::Ocean::instance(), b);
}

}  // namespace
}  // namespace brine
