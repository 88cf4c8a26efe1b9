// Cost of the line meshes: a Cable of four curves refilled as its ends move, and the solid wire
// of a hundred shapes rebuilt from scratch, alone and as part of a whole frame (drawing skipped).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "world/Cable.h"
#include "world/Catenary.h"
#include "world/RopeMOvemennt.h"

namespace {

constexpr int kCurves = 4;
constexpr int kSteps = 50;
constexpr float kFrame = 1.0f / 60.0f;

// The rod tip swings a little every frame, so every curve is solved again.
glm::vec3 swing(long i) { return {0.01f * static_cast<float>(i & 63), 6.0f, 0.0f}; }

brine::Cable* fourCurveCable() {
  bc::GameObject* o = bc::GameObject::create("rope");
  o->addComponent<bc::MeshRenderer>();
  auto* cable = o->addComponent<brine::Cable>();
  cable->cableMatr = std::make_shared<bc::Material>(bc::Shaders::Line);
  cable->cables.resize(kCurves);
  for (int k = 0; k < kCurves; ++k) {
    bc::CableCurve& c = cable->cables[static_cast<std::size_t>(k)];
    c.setStepCount(kSteps);
    c.setSlack(1.5f);
    c.setEnd({14.0f, 0.0f, 2.0f * static_cast<float>(k)});
  }
  return cable;
}

void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/frame"] =
      static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_CableFourCurves50Refill(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  brine::Cable* cable = fourCurveCable();
  cable->GenerateMesh();
  long i = 0;
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    for (bc::CableCurve& c : cable->cables) c.setStart(swing(i));
    ++i;
    cable->GenerateMesh();
    benchmark::DoNotOptimize(cable->lineMesh()->positions.data());
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * kCurves * kSteps);
}
BENCHMARK(BM_CableFourCurves50Refill);

// The same line tied to a moving tip by RopeMOvemennt, a whole engine frame each.
class TipSwing : public bc::Behaviour {
 public:
  long frame = 0;
  void update() override { transform().setPosition(swing(frame++)); }
};

void BM_CableFourCurves50Frame(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  brine::Cable* cable = fourCurveCable();
  bc::GameObject* tip = bc::GameObject::create("tip");
  tip->addComponent<TipSwing>();
  auto* rope = bc::GameObject::create("ropeEnd")->addComponent<brine::RopeMOvemennt>();
  rope->rope = &cable->gameObject();
  rope->lStart.assign(kCurves, bc::Ref<bc::GameObject>(tip));
  for (int warm = 0; warm < 3; ++warm) engine.tick(kFrame);
  const long before = bench::gAllocations.load();
  for (auto _ : state) engine.tick(kFrame);
  reportAllocations(state, before);
}
BENCHMARK(BM_CableFourCurves50Frame);

// Ends 10 apart at a spacing of 0.1: 101 points, 100 cubes. The ends sway together, keeping
// their distance: a wire keeps the spacing it fitted, so a span that shrinks and grows again
// would slowly trade points for spacing.
brine::Catenary* hundredSegmentWire() {
  bc::GameObject* o = bc::GameObject::create("Wire");
  o->addComponent<bc::MeshRenderer>();
  o->addComponent<bc::MeshCollider>();
  auto* wire = o->addComponent<brine::Catenary>();
  bc::GameObject* a = bc::GameObject::create("P1");
  bc::GameObject* b = bc::GameObject::create("P2");
  a->transform().setPosition({0.0f, 5.0f, 0.0f});
  b->transform().setPosition({10.0f, 5.0f, 0.0f});
  wire->p1 = a;
  wire->p2 = b;
  wire->wireResolution = 0.1f;
  return wire;
}

void BM_Catenary100SegmentsRebuild(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  brine::Catenary* wire = hundredSegmentWire();
  bc::Transform& start = wire->p1->transform();
  bc::Transform& end = wire->p2->transform();
  wire->Regenerate();
  long i = 0;
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    const float sway = 0.01f * static_cast<float>(i++ & 63);
    start.setPosition({0.0f, 5.0f, sway});
    end.setPosition({10.0f, 5.0f, sway});
    wire->Regenerate();
    benchmark::DoNotOptimize(wire->wireMesh()->positions.data());
  }
  reportAllocations(state, before);
  state.counters["segments"] = static_cast<double>(wire->wirePoints().size() - 1);
}
BENCHMARK(BM_Catenary100SegmentsRebuild);

// A whole frame with physics: the rebuild, the collider's new shape, and the arrays released
// after the frame (so they are allocated again on the next). Bullet allocates through its own
// allocator, which the count does not see.
class EndSway : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> other;
  long frame = 0;
  void update() override {
    const float sway = 0.01f * static_cast<float>(frame++ & 63);
    transform().setPosition({0.0f, 5.0f, sway});
    other->transform().setPosition({10.0f, 5.0f, sway});
  }
};

void BM_Catenary100SegmentsFrame(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  bc::PhysicsSystem physics(engine);
  engine.beginBuild();
  brine::Catenary* wire = hundredSegmentWire();
  wire->p1->addComponent<EndSway>()->other = wire->p2;
  engine.endBuild();
  for (int warm = 0; warm < 3; ++warm) engine.tick(kFrame);
  const long before = bench::gAllocations.load();
  for (auto _ : state) engine.tick(kFrame);
  reportAllocations(state, before);
  state.counters["segments"] = static_cast<double>(wire->wirePoints().size() - 1);
}
BENCHMARK(BM_Catenary100SegmentsFrame);

// The same frame with the ends at rest: the mesh is rebuilt, the collider keeps its shape.
void BM_Catenary100SegmentsFrameEndsAtRest(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  bc::PhysicsSystem physics(engine);
  engine.beginBuild();
  brine::Catenary* wire = hundredSegmentWire();
  engine.endBuild();
  for (int warm = 0; warm < 3; ++warm) engine.tick(kFrame);
  const long before = bench::gAllocations.load();
  for (auto _ : state) engine.tick(kFrame);
  reportAllocations(state, before);
  state.counters["segments"] = static_cast<double>(wire->wirePoints().size() - 1);
}
BENCHMARK(BM_Catenary100SegmentsFrameEndsAtRest);

}  // namespace

BENCHMARK_MAIN();
