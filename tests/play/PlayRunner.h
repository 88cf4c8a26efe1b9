#pragma once
// The whole game, headless, started straight into a level's play scene (--level N) with a script,
// ticked frame by frame so a test can look at the play scene between frames. Every log line is
// stamped with the game time it appeared at.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"
#include "data/LevelController.h"
#include "play/GamePlay.h"
#include "play/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace brine::playtest {

struct PlayRunner {
  testing::GameRun run;
  std::vector<std::pair<std::string, double>> stamped;  // log lines with the game time they came at
  std::size_t seen = 0;

  // `prepare` may write to the store before the game opens it; `configure` may change the run's
  // options (the screen size, say) before it starts.
  PlayRunner(int level, const std::string& script, const std::function<void(bc::KeyValueStore&)>& prepare = {},
             const std::function<void(bc::Options&)>& configure = {})
      : run({}, "play") {
    if (prepare) {
      auto store = bc::KeyValueStore::open(run.options.dataDir);
      prepare(*store);
    }
    bc::Log::clear();
    std::string file = run.options.dataDir + "/script.txt";
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
      std::fputs(script.c_str(), f);
      std::fclose(f);
    }
    run.options.scriptFile = file;
    run.options.startLevel = level;
    if (configure) configure(run.options);
    run.runtime = std::make_unique<bc::Runtime>(run.options);
    started = run.runtime->init(brine::installGame);
  }

  bool started = false;

  bc::Engine& engine() { return run.runtime->engine(); }
  double now() { return engine().clock().time; }
  GamePlay* play() { return GamePlay::instance.get(); }
  LevelController& controller() { return *LevelController::instance; }
  LevelObjective& level() { return controller().currentlevelObjective; }
  Timer* clock() { return play() ? play()->clock() : nullptr; }

  void tick() {
    run.runtime->tick();
    const auto& lines = bc::Log::lines();
    for (; seen < lines.size(); ++seen) stamped.emplace_back(lines[seen], now());
    ASSERT_FALSE(run.runtime->script().failed()) << run.runtime->script().error();
  }
  void seconds(double s) {
    const double end = now() + s;
    while (now() + 1e-6 < end && !::testing::Test::HasFatalFailure()) tick();
  }
  // Ticks until `done` (at most `limit` seconds of unscaled time); returns whether it came.
  bool until(const std::function<bool()>& done, double limit = 60.0) {
    const double end = engine().clock().unscaledTime + limit;
    while (!done() && engine().clock().unscaledTime < end && !::testing::Test::HasFatalFailure()) tick();
    return done();
  }
  bool untilLogged(const std::string& text, double limit = 60.0) {
    const std::size_t from = stamped.size();
    return until([&] {
      for (std::size_t i = from; i < stamped.size(); ++i)
        if (stamped[i].first.find(text) != std::string::npos) return true;
      return false;
    }, limit);
  }
  // Game time of the n-th line (from 0) holding `text`, or -1.
  double timeOf(const std::string& text, int n = 0) const {
    for (const auto& [line, time] : stamped)
      if (line.find(text) != std::string::npos && n-- == 0) return time;
    return -1.0;
  }
  int count(const std::string& text) const {
    int c = 0;
    for (const auto& entry : stamped) c += entry.first == text;
    return c;
  }
  bool shown(const bc::Ref<bc::GameObject>& o) const { return o && o->activeInHierarchy(); }
};

}  // namespace brine::playtest
