// One frame of the play scene during a fight played with a gamepad: the pad's trigger holds the
// reel (the actions read through the player's bindings) and the rumble client is in place, so
// the frame walks every pad path. Time per frame and heap allocations per frame (the goal is
// none). The trigger keeps the catch indicator in the neutral band, so the fight goes on for
// ever: nothing is landed and the line never tears.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "play/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Rumble.h"
#include "scenes/Game.h"
#include "shell/GameServices.h"

namespace {

// A rumble that only counts, so the client itself adds no allocation to the figures.
class CountingRumble final : public bc::Rumble {
 public:
  void shake(float, float, std::uint32_t) override { ++shakes; }
  long shakes = 0;
};

// A reel value that puts the indicator at 0.35 or 0.65, whichever the pull allows.
float neutralReel(const brine::GamePlay& g) {
  const float pull = g.counterDistannceDummy;
  const float c = pull <= 0.7f ? 0.35f : 0.65f;
  return std::clamp(2.0f * c - pull, 0.0f, 1.0f);
}

void BM_PadFightFrame(benchmark::State& state) {
  bc::Log::setEcho(false);
  const std::string dir = (std::filesystem::temp_directory_path() / "brinecast-pad-bench").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string script = dir + "/script.txt";
  if (std::FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("pad connect\nwaitfor You are in Gameplay 10\nwait 0.5\npad A\nwait 100000\n", f);
    std::fclose(f);
  }
  auto rumble = std::make_shared<CountingRumble>();
  brine::serviceOverrides().rumble = rumble;
  bc::Options options;
  options.headless = true;
  options.fixedDt = 1.0f / 60.0f;
  options.seed = 7;
  options.seedGiven = true;
  options.dataDir = dir;
  options.scriptFile = script;
  options.startLevel = 4;
  auto runtime = std::make_unique<bc::Runtime>(options);
  if (!runtime->init(brine::installGame)) {
    state.SkipWithError("the game did not start");
    return;
  }
  runtime->script().setController("bench", [](bc::ScriptPointer&) {
    brine::GamePlay* g = brine::GamePlay::instance.get();
    if (!g || !g->fishfound) return;
    bc::input().setPadAxis(bc::PadAxis::TriggerRight, std::max(0.06f, neutralReel(*g)));
  });
  for (int i = 0; i < 60 * 30 && !(brine::GamePlay::instance && brine::GamePlay::instance->slidercahnged); ++i)
    runtime->tick();
  for (int i = 0; i < 120; ++i) runtime->tick();  // into a steady fight
  if (!brine::GamePlay::instance || !brine::GamePlay::instance->slidercahnged) {
    state.SkipWithError("the fight did not start");
    return;
  }
  const long before = bench::gAllocations.load();
  for (auto _ : state) runtime->tick();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::gAllocations.load() - before) / static_cast<double>(state.iterations()));
  brine::GamePlay* g = brine::GamePlay::instance.get();
  state.counters["still_fighting"] = g && g->fishfound && !g->bfishCaught ? 1 : 0;
  state.counters["shakes"] = static_cast<double>(rumble->shakes);
  runtime.reset();
  brine::serviceOverrides().rumble.reset();
}
BENCHMARK(BM_PadFightFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
