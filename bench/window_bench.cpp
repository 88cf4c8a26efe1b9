// What the game costs the machine while its window is minimised, against the same window shown:
// CPU seconds the whole process uses per second of wall time. Minimised, the runtime sleeps in
// the window system's event wait and draws nothing, so the figure should be near zero.
// Needs a display: xvfb-run -a build/release/window_bench
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WindowFactory.h"

namespace {

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runWindow(benchmark::State& state, bool minimised) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  bc::Log::setEcho(false);
  const auto data = std::filesystem::temp_directory_path() / ("bc-window-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  for (auto _ : state) {
    bc::Options options;
    options.dataDir = data.string();
    options.seedGiven = true;
    bc::Runtime rt(options);
    rt.setWindowFactory(bc::openGlesWindow);
    if (!rt.init([](bc::Runtime& r) {
          r.engine().registerScene("Empty", [](bc::Scene&) {});
          return true;
        })) {
      state.SkipWithError("no GL window");
      return;
    }
    for (int i = 0; i < 30; ++i) rt.tick();  // past the first frames' uploads
    if (minimised) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_MINIMIZED;
      rt.pushEvent(e);
      rt.tick();
    }
    const double seconds = 2.0;
    std::thread stopper([seconds] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const long framesBefore = rt.framesRun();
    rt.run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = processCpuSeconds() - cpuBefore;
    stopper.join();
    state.SetIterationTime(wall);
    state.counters["cpu_per_wall_second"] = cpu / wall;
    state.counters["frames_per_second"] = static_cast<double>(rt.framesRun() - framesBefore) / wall;
  }
  std::filesystem::remove_all(data);
}

void BM_ShownWindow(benchmark::State& state) { runWindow(state, false); }
void BM_MinimisedWindow(benchmark::State& state) { runWindow(state, true); }
BENCHMARK(BM_ShownWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimisedWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
