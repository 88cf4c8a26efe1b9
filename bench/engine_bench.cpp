// One engine frame of a scene with 1,000 behaviours and 100 running routines: time per frame and
// heap allocations per steady frame (the goal is none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Writes its local position back every frame, so a measured frame carries 900 transform changes.
class Bobber : public bc::Behaviour {
 public:
  float phase = 0.0f;
  void update() override {
    phase += bc::Time::deltaTime();
    glm::vec3 p = transform().localPosition();
    p.y = std::sin(phase);
    transform().setLocalPosition(p);
  }
};

class Ticker : public bc::Behaviour {
 public:
  int ticks = 0;
  void start() override { startRoutine(run(), "run"); }
  // Loops without returning, so the routine started in start() stays alive through the timed
  // frames. Each pass goes through three kinds of wait: time, next frame and condition.
  bc::Routine run() {
    while (true) {
      co_await bc::waitSeconds(0.05f);
      ++ticks;
      co_await bc::nextFrame();
      // ticks starts at 0 and only grows, so the condition holds at its first check: this wait
      // adds the cost of a predicate, not a delay.
      co_await bc::waitUntil([this] { return ticks >= 0; });
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  engine.registerScene("Bench", [](bc::Scene&) {
    for (int i = 0; i < 900; ++i) bc::GameObject::create("Bobber")->addComponent<Bobber>();
    for (int i = 0; i < 100; ++i) bc::GameObject::create("Ticker")->addComponent<Ticker>();
  });
  engine.loadSceneNow("Bench");
  // Ten frames make about 0.17 s, over three times the 0.05 s wait.
  for (int i = 0; i < 10; ++i) engine.tick(1.0f / 60.0f);  // past start and first waits
  // Read after the warm-up, so allocations made while building the scene stay out of the figure.
  long before = bench::gAllocations.load();
  for (auto _ : state) engine.tick(1.0f / 60.0f);
  long allocations = bench::gAllocations.load() - before;
  // Divided as doubles, so rare allocations still show: 30 over 60 frames reads 0.5.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["routines"] = engine.totalRoutineCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
