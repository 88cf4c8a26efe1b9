// Cost of solving the hanging fishing line, and proof that refilling lines every frame does not
// touch the heap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/cable/CableCurve.h"
#include "platform/cable/CatenaryCurve.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Every heap allocation of the program passes through here, so a loop can count its own. All
// are kept out of line: inlined, GCC takes malloc() and free() for a mismatch with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSteps = 50;

// The rod tip swings a little each iteration so nothing can be folded away.
glm::vec3 swing(int i) { return glm::vec3(0.01f * static_cast<float>(i & 63), 6.0f, 0.0f); }

void BM_SolveAndFill50(benchmark::State& state) {
  std::vector<glm::vec3> points;
  points.reserve(kSteps);
  int i = 0;
  for (auto _ : state) {
    bc::CatenaryCurve(swing(i++), glm::vec3(14.0f, 0.0f, 9.0f), 1.5f).fill(kSteps, points);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_SolveAndFill50);

// Only the solve, for the share of the fill above.
void BM_SolveOnly(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const bc::CatenaryCurve curve(swing(i++), glm::vec3(14.0f, 0.0f, 9.0f), 1.5f);
    benchmark::DoNotOptimize(curve.parameter());
  }
}
BENCHMARK(BM_SolveOnly);

// Shapes at the edges of the solver's range: nearly taut, and a deep sag over a short span.
void BM_SolveAndFill50Extremes(benchmark::State& state) {
  std::vector<glm::vec3> points;
  points.reserve(kSteps);
  const float slack = state.range(0) == 0 ? 1e-4f : 40.0f;
  const glm::vec3 end =
      state.range(0) == 0 ? glm::vec3(14.0f, 0.0f, 9.0f) : glm::vec3(0.3f, 0.0f, 0.0f);
  int i = 0;
  for (auto _ : state) {
    bc::CatenaryCurve(swing(i++), end, slack).fill(kSteps, points);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SolveAndFill50Extremes)->Arg(0)->Arg(1)->ArgName("deep");

// A frame of a scene with four lines whose ends moved: set the ends, read points and colours.
void BM_RefillFourCurves(benchmark::State& state) {
  bc::CableCurve curves[4];
  for (bc::CableCurve& curve : curves) {
    curve.setStepCount(kSteps);
    curve.setSlack(1.0f);
    curve.points();
    curve.colours();
  }
  int i = 0;
  const long long before = gAllocations.load(std::memory_order_relaxed);
  for (auto _ : state) {
    ++i;
    for (int k = 0; k < 4; ++k) {
      bc::CableCurve& curve = curves[k];
      curve.setStart(swing(i + k));
      curve.setEnd(glm::vec3(10.0f + static_cast<float>(k), -1.0f, 4.0f));
      benchmark::DoNotOptimize(curve.points().data());
      benchmark::DoNotOptimize(curve.colours().data());
    }
    benchmark::ClobberMemory();
  }
  const long long allocations = gAllocations.load(std::memory_order_relaxed) - before;
  state.counters["allocs_per_iter"] =
      static_cast<double>(allocations) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.SetItemsProcessed(state.iterations() * 4 * kSteps);
}
BENCHMARK(BM_RefillFourCurves);

}  // namespace

BENCHMARK_MAIN();
