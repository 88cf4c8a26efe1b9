// One frame of the play scene during the fight: time per frame and heap allocations per frame
// (the goal is none).
//
// BM_PlayFightFrame runs the whole game headless (null renderer and audio, the UI laid out and
// painted, the sea, the line, physics), level 4, with a script pointer holding the reel.
// BM_PlayFightLogic runs only the engine and the play scene (the real wave-field sea, physics,
// the line; no UI, no drawing), the reel set directly.
// Both keep the catch indicator in the neutral band, so the fight goes on for ever: nothing is
// landed and the line never tears.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "scenes/Game.h"
#include "content/models/Models.h"
#include "scenes/GamePlayScene.h"
#include "scenes/WorldContent.h"
#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "play/GamePlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Resources.h"
#include "platform/runtime/Runtime.h"

namespace {

// A reel value that puts the indicator at 0.35 or 0.65, whichever the pull allows.
float neutralReel(const brine::GamePlay& g) {
  const float pull = g.counterDistannceDummy;
  const float c = pull <= 0.7f ? 0.35f : 0.65f;
  return std::clamp(2.0f * c - pull, 0.0f, 1.0f);
}

void report(benchmark::State& state, long allocations) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_PlayFightFrame(benchmark::State& state) {
  bc::Log::setEcho(false);
  const std::string dir = (std::filesystem::temp_directory_path() / "brinecast-play-bench").string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string script = dir + "/script.txt";
  if (std::FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("waitfor You are in Gameplay 10\nwait 0.5\nclick throwButton\nwait 100000\n", f);
    std::fclose(f);
  }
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
  bool holding = false;
  runtime->script().setController("bench", [&holding](bc::ScriptPointer& pointer) {
    brine::GamePlay* g = brine::GamePlay::instance.get();
    bc::Slider* reel = g ? g->slider.get() : nullptr;
    if (!reel || !g->fishfound || !reel->gameObject().activeInHierarchy()) return;
    glm::vec2 p;
    auto* rect = reel->gameObject().getComponent<bc::UiRect>();
    if (!rect || rect->rect.w <= 0.0f || !bc::ScriptPlayer::sliderPoint(*reel, neutralReel(*g), p)) return;
    if (!holding) {
      pointer.press(p);
      holding = true;
    } else {
      pointer.move(p);
    }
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
  report(state, bench::gAllocations.load() - before);
  brine::GamePlay* g = brine::GamePlay::instance.get();
  state.counters["still_fighting"] = g && g->fishfound && !g->bfishCaught ? 1 : 0;
}
// 6,000 frames: 100 s of fight, well inside level 4's 160-s clock, so the time-up screens never
// enter the steady fight's figures however fast the frame is.
BENCHMARK(BM_PlayFightFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_PlayFightLogic(benchmark::State& state) {
  bc::Log::setEcho(false);
  bc::Prefs::resetMemory();
  bc::Resources::clear();
  brine::models::registerModels();
  // The game's own sea and boat over the models' stand-ins, as the game registers them.
  brine::registerWorldPrefabs();
  bc::Engine engine;
  auto table = brine::loadGameTable(brine::sourceContentFolder());
  if (!table.ok()) {
    state.SkipWithError("no level table");
    return;
  }
  auto* controller = bc::GameObject::create("LevelController", engine.persistentScene())->addComponent<brine::LevelController>();
  controller->applyTable(table.value());
  controller->LevelButtonClicked(4);
  engine.registerScene("GamePlay", brine::buildGamePlayScene);
  engine.loadScene("GamePlay");
  engine.tick(1.0f / 60.0f);
  bc::Ref<brine::GamePlay> g = brine::GamePlay::instance;
  g->StartFishing();
  for (int i = 0; i < 60 * 20 && !g->fishfound; ++i) engine.tick(1.0f / 60.0f);
  g->SliderValueChanged();
  for (int i = 0; i < 120; ++i) {
    g->slider->setValue(neutralReel(*g));
    engine.tick(1.0f / 60.0f);
  }
  const long before = bench::gAllocations.load();
  for (auto _ : state) {
    g->slider->setValue(neutralReel(*g));
    engine.tick(1.0f / 60.0f);
  }
  report(state, bench::gAllocations.load() - before);
  state.counters["still_fighting"] = g->fishfound && !g->bfishCaught ? 1 : 0;
}
BENCHMARK(BM_PlayFightLogic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
