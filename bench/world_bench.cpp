// Floating bodies and the sea component: one Buoyancy update of 100 bodies of 16 sample points
// on a synthesised rough sea (goal: well under a millisecond, no allocation), and the Ocean
// component's whole per-frame work (re-synthesis plus the drawn mesh) at grids of 64 and 128.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ocean/Ocean.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "world/Buoyancy.h"

namespace {

void reportAllocations(benchmark::State& state, long before) {
  const long allocations = bench::gAllocations.load() - before;
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

bc::OceanSettings seaOfSize(int gridSize) {
  bc::OceanSettings s = bc::OceanSettings::heavy();
  s.gridSize = gridSize;
  return s;
}

// range(0): 1 for fine queries, 0 for coarse; range(1): smoothing ring length.
void BM_BuoyancyUpdate100Bodies(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  bc::PhysicsSystem physics(engine);
  bc::GameObject* sea = bc::GameObject::create("Sea");
  sea->addComponent<bc::Ocean>()->configure(seaOfSize(128));
  std::vector<brine::Buoyancy*> bodies;
  for (int i = 0; i < 100; ++i) {
    bc::GameObject* o = bc::GameObject::create("Body");
    o->transform().setPosition({static_cast<float>(i % 10) * 6.0f, 0.0f, static_cast<float>(i / 10) * 6.0f});
    o->addComponent<bc::BoxCollider>()->size = {2.0f, 1.0f, 4.0f};
    o->addComponent<bc::RigidBody>();
    auto* b = o->addComponent<brine::Buoyancy>();
    b->SlicesX = 4;
    b->SlicesZ = 4;
    b->moreAccurate = state.range(0) != 0;
    b->interpolation = static_cast<int>(state.range(1));
    b->ChoppynessAffectsPosition = true;
    b->WindAffectsPosition = true;
    b->xAngleAddsSliding = true;
    bodies.push_back(b);
  }
  engine.tick(1.0f / 60.0f);  // start-up of every body; the sea is synthesised
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    for (brine::Buoyancy* b : bodies) b->floatStep();
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
  state.counters["points"] = static_cast<double>(bodies.size() * bodies[0]->blobs.size());
}
BENCHMARK(BM_BuoyancyUpdate100Bodies)->Args({1, 3})->Args({0, 3})->Args({1, 0})->Unit(benchmark::kMicrosecond);

// A frame of an otherwise empty scene with the sea in view: the engine's own frame is a few
// microseconds, the rest is the sea. range(0): grid; range(1): tiles drawn across.
void BM_OceanComponentFrame(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  bc::GameObject* sea = bc::GameObject::create("Sea");
  auto* ocean = sea->addComponent<bc::Ocean>();
  ocean->configure(seaOfSize(static_cast<int>(state.range(0))));
  ocean->meshTiles = static_cast<int>(state.range(1));
  sea->addComponent<bc::MeshRenderer>();
  bc::GameObject* eye = bc::GameObject::create("Eye");
  eye->transform().setPosition({3.0f, 4.0f, -10.0f});
  eye->addComponent<bc::Camera>()->isMainCamera = true;
  for (int i = 0; i < 3; ++i) engine.tick(1.0f / 60.0f);
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    engine.tick(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
  state.counters["vertices"] = static_cast<double>(ocean->drawnMesh()->positions.size());
}
BENCHMARK(BM_OceanComponentFrame)
    ->Args({64, 1})
    ->Args({64, 4})
    ->Args({128, 1})
    ->Args({128, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
