// The sea's hot paths: one re-synthesis (done ahead on a worker, not per frame), a frame's
// blend from the loop made ahead (what a frame pays), the height and
// displacement queries floating bodies make per sample point (goals ~20 ns coarse, ~100 ns
// fine), and the refill of the drawn mesh. Steady state should allocate nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "AllocationCounter.h"
#include "platform/ocean/OceanSurface.h"
#include "platform/geometry/Mesh.h"
#include "platform/ocean/WaveLoop.h"

namespace {

bc::OceanSettings seaOfSize(int gridSize) {
  bc::OceanSettings s = bc::OceanSettings::heavy();
  s.gridSize = gridSize;
  return s;
}

void reportAllocations(benchmark::State& state, long before) {
  const long allocations = bench::gAllocations.load() - before;
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
}

void BM_OceanUpdate(benchmark::State& state) {
  bc::OceanSurface sea(seaOfSize(static_cast<int>(state.range(0))));
  float t = 0.0f;
  sea.update(t);
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    sea.update(t);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_OceanUpdate)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

// What a drawn frame pays for its waves: the blend of two snapshots of the loop made ahead,
// over the whole field (a headless frame blends only the samples it queries).
void BM_OceanLoopSample(benchmark::State& state) {
  bc::OceanSurface sea(seaOfSize(static_cast<int>(state.range(0))));
  const bc::WaveLoop loop(sea.settings(), 0.0);
  loop.waitUntilDone();
  double t = 0.0;
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    t += 1.0 / 60.0;
    sea.sample(loop, t);
    benchmark::DoNotOptimize(sea.heights().data());
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_OceanLoopSample)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

// Positions spread over several tiles, negative ones included, as bodies around a boat would be.
std::array<glm::vec2, 1024> queryPositions() {
  std::array<glm::vec2, 1024> points{};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> spread(-300.0f, 300.0f);
  for (auto& p : points) p = {spread(rng), spread(rng)};
  return points;
}

template <typename Query>
void runQueries(benchmark::State& state, Query query) {
  bc::OceanSurface sea(seaOfSize(128));
  sea.update(3.0f);
  const auto points = queryPositions();
  std::size_t k = 0;
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    const glm::vec2 p = points[k++ & (points.size() - 1)];
    benchmark::DoNotOptimize(query(sea, p.x, p.y));
  }
  reportAllocations(state, before);
}

void BM_OceanHeightCoarse(benchmark::State& state) {
  runQueries(state,
             [](const bc::OceanSurface& s, float x, float z) { return s.heightCoarse(x, z); });
}
BENCHMARK(BM_OceanHeightCoarse);

void BM_OceanHeightFine(benchmark::State& state) {
  runQueries(state, [](const bc::OceanSurface& s, float x, float z) { return s.heightFine(x, z); });
}
BENCHMARK(BM_OceanHeightFine);

// The same query on a sea taken from the loop and not read whole, as in a headless frame.
void BM_OceanHeightFineFromLoop(benchmark::State& state) {
  bc::OceanSurface sea(seaOfSize(128));
  const bc::WaveLoop loop(sea.settings(), 3.0);
  loop.waitUntilDone();
  sea.sample(loop, 3.0);
  const auto points = queryPositions();
  std::size_t k = 0;
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    const glm::vec2 p = points[k++ & (points.size() - 1)];
    benchmark::DoNotOptimize(sea.heightFine(p.x, p.y));
  }
  reportAllocations(state, before);
}
BENCHMARK(BM_OceanHeightFineFromLoop);

void BM_OceanDisplacementXFine(benchmark::State& state) {
  runQueries(state,
             [](const bc::OceanSurface& s, float x, float z) { return s.displacementXFine(x, z); });
}
BENCHMARK(BM_OceanDisplacementXFine);

void BM_OceanDisplacedHeightFine(benchmark::State& state) {
  runQueries(state, [](const bc::OceanSurface& s, float x, float z) {
    return s.displacedHeightFine(x, z);
  });
}
BENCHMARK(BM_OceanDisplacedHeightFine);

// What a floating body asks per sample point in its coarse mode: the displacement, then the
// height where the displaced point rests.
void BM_OceanCoarsePointLookup(benchmark::State& state) {
  runQueries(state, [](const bc::OceanSurface& s, float x, float z) {
    return s.heightCoarse(x - s.displacementXCoarse(x, z), z);
  });
}
BENCHMARK(BM_OceanCoarsePointLookup);

// One refill per frame after an update, the camera drifting; args are grid size and tiles.
void BM_OceanMeshRefill(benchmark::State& state) {
  bc::OceanSurface sea(seaOfSize(static_cast<int>(state.range(0))));
  const int tiles = static_cast<int>(state.range(1));
  bc::Mesh mesh;
  float t = 0.0f;
  sea.update(t);
  sea.fillMesh(mesh, glm::vec2(0.0f), tiles);
  glm::vec2 centre(0.0f);
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    state.PauseTiming();
    t += 1.0f / 60.0f;
    sea.update(t);
    centre += glm::vec2(0.05f, 0.02f);
    state.ResumeTiming();
    sea.fillMesh(mesh, centre, tiles);
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
  state.counters["vertices"] = static_cast<double>(mesh.positions.size());
}
BENCHMARK(BM_OceanMeshRefill)
    ->Args({64, 1})
    ->Args({128, 1})
    ->Args({128, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
