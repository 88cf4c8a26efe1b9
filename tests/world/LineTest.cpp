// The fishing line and the solid wire: the wire's point spacing and sag, its shapes and the mesh
// they make, the line-strip mesh of a Cable, and the behaviour that ties a Cable to moving ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "world/Cable.h"
#include "world/Catenary.h"
#include "world/RopeMOvemennt.h"

namespace brine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Log lines written since `from` that contain `text`.
long linesSince(std::size_t from, const std::string& text) {
  const auto& lines = bc::Log::lines();
  return std::count_if(lines.begin() + static_cast<long>(from), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

struct World {
  bc::Engine engine;
  bc::PhysicsSystem physics{engine};
  World() { bc::Log::setEcho(false); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrame);
  }
};

bc::GameObject* at(const char* name, const glm::vec3& p) {
  bc::GameObject* o = bc::GameObject::create(name);
  o->transform().setPosition(p);
  return o;
}

// A wire object as the scenes make one, between two fresh end objects.
Catenary* wireBetween(const glm::vec3& a, const glm::vec3& b) {
  bc::GameObject* o = bc::GameObject::create("Wire");
  o->addComponent<bc::MeshRenderer>();
  o->addComponent<bc::MeshCollider>();
  auto* wire = o->addComponent<Catenary>();
  wire->p1 = at("P1", a);
  wire->p2 = at("P2", b);
  return wire;
}

std::size_t templateIndexCount(const bc::Mesh& shape) {
  std::size_t n = 0;
  for (const bc::SubMesh& sub : shape.subMeshes)
    if (sub.topology == bc::Topology::Triangles) n += sub.indices.size();
  return n;
}

// --- Catenary ----------------------------------------------------------------------------------

TEST(Catenary, SharesTheSpanEvenlyAtTheDesignedSpacing) {
  struct Case {
    float distance;
    float resolution;
    std::size_t points;
    float spacing;
  };
  const Case cases[] = {
      {2.0f, 0.5f, 5, 0.5f},
      {2.2f, 0.5f, 5, 0.55f},  // 4.4 + 1 truncated
      {5.0f, 1.0f, 6, 1.0f},
      {1.0f, 0.3f, 4, 1.0f / 3.0f},  // a third, rounded up, divides back into a hair under 3
      {0.3f, 0.5f, 2, 0.5f},  // closer than one spacing: one straight segment, spacing kept
      {0.0f, 0.5f, 2, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    World w;
    Catenary* wire = wireBetween({0, 3, 0}, {c.distance, 3, 0});
    wire->wireResolution = c.resolution;
    // Every regeneration counts from the designed spacing, which stays as it was.
    for (int run = 0; run < 3; ++run) {
      wire->Regenerate();
      ASSERT_EQ(wire->wirePoints().size(), c.points);
      EXPECT_FLOAT_EQ(wire->wireResolution, c.resolution);
      if (c.points > 2) {
        EXPECT_NEAR(wire->wirePoints()[1].x - wire->wirePoints()[0].x, c.spacing, 1e-5f);
      }
    }
    EXPECT_EQ(wire->wirePoints().front(), glm::vec3(0, 3, 0));
    EXPECT_EQ(wire->wirePoints().back(), glm::vec3(c.distance, 3, 0));
    EXPECT_EQ(wire->wireMesh()->positions.size(), (c.points - 1) * bc::Primitives::get(wire->primitive)->positions.size());
  }
}

// Ends that come together and part again over a hundred frames get their points back.
TEST(Catenary, EndsThatMoveKeepTheDesignedDetail) {
  World w;
  Catenary* wire = wireBetween({0, 3, 0}, {2.0f, 3, 0});
  wire->wireResolution = 0.5f;
  wire->Regenerate();
  ASSERT_EQ(wire->wirePoints().size(), 5u);
  for (int frame = 0; frame < 100; ++frame) {
    const float span = 2.0f - 0.9f * std::sin(3.14159265f * static_cast<float>(frame) / 50.0f);
    wire->p2->transform().setPosition({span, 3, 0});
    wire->Regenerate();
    const auto expected = static_cast<std::size_t>(std::floor(span / 0.5f + 1.0f + 1e-3f));
    EXPECT_EQ(wire->wirePoints().size(), expected) << "frame " << frame << ", span " << span;
  }
  wire->p2->transform().setPosition({2.0f, 3, 0});
  wire->Regenerate();
  EXPECT_EQ(wire->wirePoints().size(), 5u);
  EXPECT_FLOAT_EQ(wire->wireResolution, 0.5f);
}

TEST(Catenary, SagsVerticallyUnderTheStraightLine) {
  World w;
  Catenary* level = wireBetween({0, 3, 0}, {2, 3, 0});
  level->wireResolution = 0.5f;
  level->wireCatenary = 10.0f;
  level->Regenerate();
  const glm::vec3 middle = level->wirePoints()[2];
  EXPECT_NEAR(middle.x, 1.0f, 1e-6f);
  EXPECT_NEAR(3.0f - middle.y, 10.0f * (std::cosh(0.1f) - 1.0f), 1e-5f);
  EXPECT_NEAR(3.0f - middle.y, 0.05f, 1e-3f);

  // Sloped ends: each point lies straight below its place on the line between the ends, and the
  // sag is the same at the same distance from either end.
  const glm::vec3 a(0, 0, 0), b(3, 4, 0);
  Catenary* sloped = wireBetween(a, b);
  sloped->wireResolution = 1.0f;
  sloped->wireCatenary = 5.0f;
  sloped->Regenerate();
  const std::vector<glm::vec3>& p = sloped->wirePoints();
  ASSERT_EQ(p.size(), 6u);
  std::vector<float> sag;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec3 onLine = a + (b - a) * (static_cast<float>(i) / 5.0f);
    EXPECT_NEAR(p[i].x, onLine.x, 1e-5f);
    EXPECT_NEAR(p[i].z, onLine.z, 1e-5f);
    sag.push_back(onLine.y - p[i].y);
  }
  EXPECT_FLOAT_EQ(sag[0], 0.0f);
  EXPECT_NEAR(sag[1], sag[4], 1e-5f);
  EXPECT_NEAR(sag[2], sag[3], 1e-5f);
  EXPECT_GT(sag[2], sag[1]);
  EXPECT_GT(sag[1], 0.0f);
}

TEST(Catenary, BuildsOneShapePerSegmentIntoTheTaurlinMesh) {
  struct Case {
    bc::PrimitiveType given;
    bc::PrimitiveType built;
  };
  const Case cases[] = {
      {bc::PrimitiveType::Quad, bc::PrimitiveType::Cube},
      {bc::PrimitiveType::Plane, bc::PrimitiveType::Cube},
      {bc::PrimitiveType::Cube, bc::PrimitiveType::Cube},
      {bc::PrimitiveType::Sphere, bc::PrimitiveType::Sphere},
      {bc::PrimitiveType::Capsule, bc::PrimitiveType::Capsule},
      {bc::PrimitiveType::Cylinder, bc::PrimitiveType::Cylinder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.given));
    World w;
    Catenary* wire = wireBetween({-1, 2, 0}, {1, 2, 1});
    wire->wireResolution = 0.25f;
    wire->wireCatenary = 2.0f;
    wire->wireRadius = 0.05f;
    wire->primitive = c.given;
    wire->Regenerate();
    EXPECT_EQ(wire->primitive, c.built);

    const bc::Mesh& shape = *bc::Primitives::get(c.built);
    const bc::Mesh& mesh = *wire->wireMesh();
    const std::vector<glm::vec3>& points = wire->wirePoints();
    const std::size_t segments = points.size() - 1;
    const std::size_t v = shape.positions.size();
    EXPECT_EQ(mesh.name, "Taurlin");
    ASSERT_EQ(mesh.positions.size(), segments * v);
    EXPECT_EQ(mesh.normals.size(), segments * shape.normals.size());
    EXPECT_EQ(mesh.uvs.size(), segments * shape.uvs.size());
    ASSERT_EQ(mesh.subMeshes.size(), 1u);
    ASSERT_EQ(mesh.subMeshes[0].indices.size(), segments * templateIndexCount(shape));
    EXPECT_EQ(mesh.subMeshes[0].indices.back(), shape.subMeshes[0].indices.back() + (segments - 1) * v);

    // The object sits at the middle of its ends, and every shape runs from one point to the
    // next, as thick as the wire.
    const bc::Transform& t = wire->transform();
    EXPECT_NEAR(glm::distance(t.position(), (points.front() + points.back()) * 0.5f), 0.0f, 1e-6f);
    for (std::size_t s = 0; s < segments; ++s) {
      const glm::vec3 a = points[s];
      const float length = glm::distance(a, points[s + 1]);
      const glm::vec3 axis = (points[s + 1] - a) / length;
      float low = 1e9f, high = -1e9f, widest = 0.0f;
      for (std::size_t i = 0; i < v; ++i) {
        const glm::vec3 p = t.transformPoint(mesh.positions[s * v + i]) - a;
        const float along = glm::dot(p, axis);
        low = std::min(low, along);
        high = std::max(high, along);
        widest = std::max(widest, glm::length(p - axis * along));
      }
      EXPECT_NEAR(low, 0.0f, 1e-4f);
      EXPECT_NEAR(high, length, 1e-4f);
      EXPECT_LE(widest, wire->wireRadius * std::sqrt(2.0f) + 1e-4f);
      EXPECT_GE(widest, wire->wireRadius - 1e-4f);
      // Normals turn with the shape and keep their length.
      EXPECT_NEAR(glm::length(mesh.normals[s * shape.normals.size()]), 1.0f, 1e-4f);
    }

    auto* renderer = wire->gameObject().getComponent<bc::MeshRenderer>();
    auto* collider = wire->gameObject().getComponent<bc::MeshCollider>();
    EXPECT_EQ(renderer->mesh, wire->wireMesh());
    EXPECT_EQ(collider->mesh, wire->wireMesh());
  }
}

TEST(Catenary, KeepsOnlyTheDrawnCopyAfterEachFrame) {
  World w;
  const std::size_t from = bc::Log::count();
  // Built as a scene is, so the wire has its ends when it wakes.
  w.engine.beginBuild();
  Catenary* wire = wireBetween({0, 3, 0}, {4, 3, 0});
  w.engine.endBuild();
  bc::GameObject* end = wire->p2.get();
  w.frames(1);
  const std::shared_ptr<bc::Mesh> mesh = wire->wireMesh();
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(wire->readableCopyReleased());
  EXPECT_TRUE(mesh->positions.empty());
  EXPECT_TRUE(mesh->subMeshes[0].indices.empty());
  // The renderer keeps what it uploaded for this version; culling still has the bounds.
  const std::uint64_t drawn = mesh->version();
  EXPECT_LT(mesh->bounds().min.x, -1.9f);
  EXPECT_GT(mesh->bounds().max.x, 1.9f);

  // Rebuilt every frame: the ends moved, so does the wire.
  end->transform().setPosition({6, 3, 0});
  w.frames(1);
  EXPECT_EQ(wire->wireMesh(), mesh);
  EXPECT_GT(mesh->version(), drawn);
  EXPECT_NEAR(wire->transform().position().x, 3.0f, 1e-5f);
  EXPECT_EQ(linesSince(from, "no usable triangles"), 0);

  // Switched off, nothing rebuilds it: it gets its arrays back to stay drawn.
  wire->setEnabled(false);
  EXPECT_FALSE(wire->readableCopyReleased());
  EXPECT_EQ(mesh->positions.size(), (wire->wirePoints().size() - 1) * bc::Primitives::get(wire->primitive)->positions.size());
  w.frames(2);
  EXPECT_FALSE(mesh->positions.empty());
}

// Shows an object during the frame's updates, as game code does.
class Shower : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> target;
  void update() override {
    if (target) target->setActive(true);
    target.reset();
  }
};

TEST(Catenary, TheColliderTakesANewShapeOnlyWhenTheWireChanges) {
  World w;
  const std::size_t from = bc::Log::count();
  w.engine.beginBuild();
  Catenary* wire = wireBetween({0, 3, 0}, {4, 3, 0});
  w.engine.endBuild();
  auto* collider = wire->gameObject().getComponent<bc::MeshCollider>();
  auto handle = [&] { return std::pair(collider->staticBody.slot, collider->staticBody.generation); };
  w.frames(2);
  ASSERT_TRUE(w.physics.world().isValid(collider->staticBody));
  const auto still = handle();
  w.frames(3);
  EXPECT_EQ(handle(), still);

  wire->p2->transform().setPosition({4, 2, 0});
  w.frames(1);
  EXPECT_NE(handle(), still);
  EXPECT_TRUE(w.physics.world().isValid(collider->staticBody));

  // Hidden and shown again, the wire gives the collider its shape before the physics needs it.
  wire->gameObject().setActive(false);
  w.frames(2);
  bc::GameObject::create("Shower")->addComponent<Shower>()->target = &wire->gameObject();
  w.frames(2);
  EXPECT_TRUE(w.physics.world().isValid(collider->staticBody));
  EXPECT_EQ(linesSince(from, "Physics: mesh collider"), 0);
}

// --- Cable -------------------------------------------------------------------------------------

Cable* cableWith(const std::vector<int>& steps) {
  bc::GameObject* o = bc::GameObject::create("rope");
  o->addComponent<bc::MeshRenderer>();
  auto* cable = o->addComponent<Cable>();
  cable->cableMatr = std::make_shared<bc::Material>(bc::Shaders::Line);
  cable->cables.resize(steps.size());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    bc::CableCurve& c = cable->cables[k];
    c.setStepCount(steps[k]);
    c.setStart({0, 4, static_cast<float>(k)});
    c.setEnd({6, 0, static_cast<float>(k)});
    c.setSlack(1.0f);
    c.setColour({0.1f * static_cast<float>(k + 1), 1, 1, 1});
  }
  return cable;
}

TEST(Cable, OneLineStripSubMeshAndMaterialSlotPerCurve) {
  World w;
  Cable* cable = cableWith({10, 20});
  cable->GenerateMesh();
  EXPECT_FALSE(cable->firstRun);
  const bc::Mesh& mesh = *cable->lineMesh();
  ASSERT_EQ(mesh.subMeshes.size(), 2u);
  ASSERT_EQ(mesh.positions.size(), 30u);
  ASSERT_EQ(mesh.colors.size(), 30u);
  for (std::size_t k = 0; k < 2; ++k) {
    const bc::SubMesh& sub = mesh.subMeshes[k];
    EXPECT_EQ(sub.topology, bc::Topology::LineStrip);
    const std::uint32_t first = k == 0 ? 0u : 10u;
    ASSERT_EQ(sub.indices.size(), k == 0 ? 10u : 20u);
    for (std::size_t i = 0; i < sub.indices.size(); ++i) EXPECT_EQ(sub.indices[i], first + i);
  }
  EXPECT_EQ(mesh.colors[9], cable->cables[0].colour());
  EXPECT_EQ(mesh.colors[10], cable->cables[1].colour());
  auto* renderer = cable->gameObject().getComponent<bc::MeshRenderer>();
  ASSERT_EQ(renderer->materials.size(), 2u);
  EXPECT_EQ(renderer->materials[0], cable->cableMatr);
  EXPECT_EQ(renderer->materials[1], cable->cableMatr);
  EXPECT_EQ(renderer->mesh, cable->lineMesh());

  // Refilled in place, and a curve dropped from the list takes its sub-mesh and slot with it.
  const bc::Mesh* before = cable->lineMesh().get();
  cable->cables.pop_back();
  cable->GenerateMesh();
  EXPECT_EQ(cable->lineMesh().get(), before);
  EXPECT_EQ(mesh.subMeshes.size(), 1u);
  EXPECT_EQ(mesh.positions.size(), 10u);
  EXPECT_EQ(renderer->materials.size(), 1u);
}

TEST(Cable, WithoutCurvesDrawsNothing) {
  World w;
  Cable* cable = cableWith({});
  w.frames(1);
  EXPECT_TRUE(cable->lineMesh()->subMeshes.empty());
  EXPECT_TRUE(cable->lineMesh()->positions.empty());
  EXPECT_TRUE(cable->gameObject().getComponent<bc::MeshRenderer>()->materials.empty());
}

TEST(Cable, WorldPointsAreBroughtIntoTheObjectsFrame) {
  struct Case {
    Cable::Space space;
    glm::vec3 offset;
    float yaw;
  };
  const Case cases[] = {
      {Cable::Space::Own, {1, 0, 0}, 0.0f},
      {Cable::Space::World, {1, 0, 0}, 0.0f},
      {Cable::Space::World, {2, -1, 3}, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.space));
    World w;
    Cable* cable = cableWith({12});
    cable->space = c.space;
    cable->transform().setPosition(c.offset);
    cable->transform().setEulerAngles({0, c.yaw, 0});
    cable->GenerateMesh();
    const std::vector<glm::vec3>& points = cable->cables[0].points();
    const bc::Mesh& mesh = *cable->lineMesh();
    ASSERT_EQ(mesh.positions.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Own: drawn as given. World: drawn where the points are, wherever the object stands.
      const glm::vec3 drawn =
          c.space == Cable::Space::Own ? mesh.positions[i] : cable->transform().transformPoint(mesh.positions[i]);
      EXPECT_NEAR(glm::distance(drawn, points[i]), 0.0f, 1e-5f);
    }
  }
}

// --- RopeMOvemennt -----------------------------------------------------------------------------

// Moves an object during the frame's updates, before the line is tied to it.
class Mover : public bc::Behaviour {
 public:
  glm::vec3 step{0.0f, 0.0f, 0.5f};
  void update() override { transform().translate(step, true); }
};

struct Rope {
  Cable* cable;
  RopeMOvemennt* movement;
  bc::GameObject* tip;
  bc::GameObject* end;
};

Rope ropeOf(int curves) {
  Rope r{};
  r.cable = cableWith(std::vector<int>(static_cast<std::size_t>(curves), 16));
  r.tip = at("tip", {0, 5, 0});
  r.end = at("ropeEnd", {4, 0, 2});
  r.movement = r.end->addComponent<RopeMOvemennt>();
  r.movement->rope = &r.cable->gameObject();
  r.movement->lStart = {r.tip};
  r.movement->lEnd = {r.end};
  return r;
}

TEST(RopeMOvemennt, TiesTheCurvesToTheirEndsAfterTheUpdates) {
  World w;
  Rope r = ropeOf(2);
  r.end->addComponent<Mover>();
  w.frames(3);
  EXPECT_EQ(r.movement->cable.get(), r.cable);
  const bc::CableCurve& curve = r.cable->cables[0];
  EXPECT_EQ(curve.start(), r.tip->transform().position());
  EXPECT_EQ(curve.end(), r.end->transform().position());
  EXPECT_NEAR(r.end->transform().position().z, 3.5f, 1e-5f);
  // The mesh drawn this frame already ends at the moved end.
  const bc::Mesh& mesh = *r.cable->lineMesh();
  EXPECT_NEAR(glm::distance(mesh.positions[15], r.end->transform().position()), 0.0f, 1e-5f);
  // Curve 1 has no end objects and stays as the scene set it.
  EXPECT_EQ(r.cable->cables[1].end(), glm::vec3(6, 0, 1));
}

TEST(RopeMOvemennt, ArrowKeysMoveItsObject) {
  struct Case {
    bc::Key key;
    float yaw;
    glm::vec3 perFrame;
  };
  const Case cases[] = {
      {bc::Key::Left, 0.0f, {0, 0, 1}},
      {bc::Key::Right, 0.0f, {0, 0, -1}},
      {bc::Key::Up, 0.0f, {1, 0, 0}},
      {bc::Key::Down, 0.0f, {-1, 0, 0}},
      // Turned a quarter: forward is +x, which taken in the object's own frame points along -z.
      {bc::Key::Left, 90.0f, {0, 0, -1}},
      {bc::Key::Up, 90.0f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(bc::keyName(c.key)) + " " + std::to_string(c.yaw));
    World w;
    Rope r = ropeOf(1);
    r.movement->developerKeys = true;
    r.end->transform().setEulerAngles({0, c.yaw, 0});
    const glm::vec3 from = r.end->transform().position();
    w.engine.input().keyPress(c.key);
    w.frames(3);
    w.engine.input().keyRelease(c.key);
    w.frames(1);
    EXPECT_NEAR(glm::distance(r.end->transform().position(), from + 3.0f * c.perFrame), 0.0f, 1e-4f);
  }
}

// Outside the line demo the keys are a player's, and do nothing to the line.
TEST(RopeMOvemennt, WithoutDeveloperKeysNoKeyMovesTheLine) {
  for (bc::Key key : {bc::Key::Left, bc::Key::Right, bc::Key::Up, bc::Key::Down, bc::Key::C, bc::Key::LeftControl}) {
    SCOPED_TRACE(bc::keyName(key));
    World w;
    Rope r = ropeOf(1);
    const glm::vec3 from = r.end->transform().position();
    const float slack = r.cable->cables[0].slack();
    w.engine.input().keyPress(key);
    w.frames(5);
    EXPECT_EQ(r.end->transform().position(), from);
    EXPECT_EQ(r.cable->cables[0].slack(), slack);
  }
}

TEST(RopeMOvemennt, SlackKeysNeverTakeTheSlackBelowZero) {
  World w;
  Rope r = ropeOf(2);
  r.movement->developerKeys = true;
  bc::CableCurve& first = r.cable->cables[0];
  first.setSlack(0.5f);
  w.engine.input().keyPress(bc::Key::C);
  w.frames(10);
  w.engine.input().keyRelease(bc::Key::C);
  EXPECT_NEAR(first.slack(), 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(r.cable->cables[1].slack(), 1.0f);

  first.setSlack(0.05f);
  w.engine.input().keyPress(bc::Key::LeftControl);
  w.frames(1);
  EXPECT_FLOAT_EQ(first.slack(), 0.0f);
  w.frames(5);
  EXPECT_FLOAT_EQ(first.slack(), 0.0f);
}

TEST(RopeMOvemennt, ExtraEndsAndAMissingCableAreReportedOnce) {
  World w;
  const std::size_t from = bc::Log::count();
  Rope r = ropeOf(1);
  r.movement->lEnd = {r.end, r.tip, r.end};
  bc::GameObject* loose = at("loose", {0, 0, 0});
  auto* orphan = loose->addComponent<RopeMOvemennt>();
  orphan->developerKeys = true;
  w.engine.input().keyPress(bc::Key::C);
  w.frames(5);
  EXPECT_EQ(linesSince(from, "more end objects"), 1);
  EXPECT_EQ(linesSince(from, "RopeMOvemennt: loose"), 1);
  EXPECT_FALSE(orphan->cable);
  EXPECT_EQ(r.cable->cables[0].end(), r.end->transform().position());
}

}  // namespace
}  // namespace brine
