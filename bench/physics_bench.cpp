// Cost of one physics step with fifty boxes resting on a floor, with and without the four point
// forces per body that a floating object receives every step, and proof that a steady step
// allocates nothing (neither through operator new nor through Bullet's own allocator).
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <vector>

// GCC sees the counting operator new inlined next to its matching delete and wrongly reports a
// mismatch between malloc and free there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "AllocationCounter.h"
#pragma GCC diagnostic pop
#include "platform/physics/PhysicsWorld.h"

namespace {

std::atomic<long> gBulletAllocations{0};

void* countedBulletAlloc(std::size_t size) {
  gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void bulletFree(void* block) { std::free(block); }

constexpr float kStep = 0.02f;
constexpr int kBoxCount = 50;

void BM_Step50BoxesOnFloor(benchmark::State& state) {
  btAlignedAllocSetCustom(&countedBulletAlloc, &bulletFree);
  const int pointForcesPerBox = static_cast<int>(state.range(0));
  bc::PhysicsWorld world;
  bc::BodyDef floor;
  floor.mass = 0.0f;
  floor.collider.size = {40.0f, 1.0f, 40.0f};
  floor.position = {0.0f, -0.5f, 0.0f};
  world.createBody(floor);
  std::vector<bc::BodyHandle> boxes;
  for (int i = 0; i < kBoxCount; ++i) {
    bc::BodyDef box;
    box.position = {static_cast<float>(i % 10) * 1.5f - 7.0f, 0.6f, static_cast<float>(i / 10) * 1.5f - 3.0f};
    boxes.push_back(world.createBody(box));
  }
  // Let every box land and its contacts form before timing.
  for (int i = 0; i < 100; ++i) world.step(kStep);

  const glm::vec3 corners[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
  const long newBefore = bench::gAllocations.load();
  const long bulletBefore = gBulletAllocations.load();
  for (auto _ : state) {
    for (bc::BodyHandle box : boxes) {
      const glm::vec3 at = world.position(box);
      for (int k = 0; k < pointForcesPerBox; ++k) world.addForceAtPosition(box, {0.0f, 2.0f, 0.0f}, at + corners[k]);
    }
    world.step(kStep);
    benchmark::DoNotOptimize(world.contactEvents().size());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["new/step"] = static_cast<double>(bench::gAllocations.load() - newBefore) / iterations;
  state.counters["bullet allocs/step"] = static_cast<double>(gBulletAllocations.load() - bulletBefore) / iterations;
}
BENCHMARK(BM_Step50BoxesOnFloor)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
