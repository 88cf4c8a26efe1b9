/*
 * Gives each test a complete shell on one engine and advances it by hand in fixed frames. The
 * constructor first clears the process-wide state (log, prefs, random seed, completion queue,
 * sign-in flag), then puts its fakes into the global services and registers the scenes. A test
 * loads a scene, calls frames() or seconds(), and reads the outcome through the lookup helpers or
 * the fakes themselves. The destructor shuts the engine down before it empties the services again.
 */
#pragma once
// An engine with the shell's scenes and the null audio backend, an in-memory store and fake
// platform clients, for tests that drive the shell frame by frame.
#include <memory>
#include <string>
#include <vector>

#include "scenes/Game.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CompletionQueue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/services/FakeAccountClient.h"
#include "platform/services/FakeAnalyticsClient.h"
#include "platform/services/FakeBannerClient.h"
#include "platform/services/FakeGamesServiceClient.h"
#include "platform/services/FakeReachability.h"
#include "platform/services/FakeRemoteConfigClient.h"
#include "platform/services/FakeRewardedVideoClient.h"
#include "platform/services/FakeShareClient.h"
#include "platform/services/FakeUrlOpener.h"
#include "support/RecordingAudioBackend.h"
#include "shell/GameServices.h"
#include "shell/LeaderboardManager.h"
#include "shell/LocalClock.h"

namespace brine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Because services() is global, only one world may exist at a time: a second would replace the
// first one's fakes, and whichever is destroyed first would clear them for both. Member order
// matters too, since audio is built on engine and sound refers into audio.
struct ShellWorld {
  bc::Engine engine;
  bc::AudioSystem audio{engine, std::make_unique<RecordingAudioBackend>()};
  // The cast holds only while the line above gives audio a RecordingAudioBackend; change the two
  // together.
  RecordingAudioBackend& sound = static_cast<RecordingAudioBackend&>(audio.backend());
  std::shared_ptr<bc::FakeRemoteConfigClient> remote = std::make_shared<bc::FakeRemoteConfigClient>();
  std::shared_ptr<bc::FakeAnalyticsClient> analytics = std::make_shared<bc::FakeAnalyticsClient>();
  std::shared_ptr<bc::FakeAccountClient> accounts = std::make_shared<bc::FakeAccountClient>();
  std::shared_ptr<bc::FakeGamesServiceClient> games = std::make_shared<bc::FakeGamesServiceClient>();
  std::shared_ptr<bc::FakeRewardedVideoClient> video = std::make_shared<bc::FakeRewardedVideoClient>();
  std::shared_ptr<bc::FakeBannerClient> banner = std::make_shared<bc::FakeBannerClient>();
  std::shared_ptr<bc::FakeReachability> reach = std::make_shared<bc::FakeReachability>(false);
  std::shared_ptr<bc::FakeUrlOpener> opener = std::make_shared<bc::FakeUrlOpener>();
  std::shared_ptr<bc::FakeShareClient> share = std::make_shared<bc::FakeShareClient>();
  // 2024-03-10 09:00 UTC in a zone two hours ahead.
  std::shared_ptr<FixedLocalClock> clock = std::make_shared<FixedLocalClock>(civilTicks(2024, 3, 10, 9), 2 * kTicksPerHour);

  ShellWorld() {
    bc::Log::setEcho(false);
    bc::Log::clear();
    // logCount() reads the shared log, so lines from an earlier world would be counted without
    // this.
    bc::Prefs::resetMemory();
    bc::Random::seed(7);
    bc::mainThreadQueue().drain();
    LeaderboardManager::isloggedin = false;
    // The content is read once per process and handed to each world again. If loading fails the
    // table is empty and nothing is reported here, so the first sign is a test that misses its
    // levels.
    static const GameTable table = [] {
      auto loaded = loadGameTable(sourceContentFolder());
      return loaded.ok() ? loaded.value() : GameTable{};
    }();
    setGameTable(table);
    GameServices& s = services();
    // Starts from defaults, so a service set by an earlier test but not assigned below does not
    // linger. The pointers are shared with the members, which lets a test adjust a fake after
    // construction.
    s = GameServices{};
    s.remoteConfig = remote;
    s.analytics = analytics;
    s.accounts = accounts;
    s.gamesService = games;
    s.rewardedVideo = video;
    s.banner = banner;
    s.reachability = reach;
    s.urlOpener = opener;
    s.share = share;
    s.clock = clock;
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("MainMenu", buildMainMenuScene);
    // The persistent singletons without the splash's own move to the menu.
    engine.registerScene("Base", [](bc::Scene&) { buildShellSingletons(); });
    // Three minimal scenes, each with one object named after it, so a test can tell which scene's
    // contents are present.
    engine.registerScene("Alpha", [](bc::Scene&) { bc::GameObject::create("AlphaThing"); });
    engine.registerScene("Beta", [](bc::Scene&) { bc::GameObject::create("BetaThing"); });
    engine.registerScene("Overlay", [](bc::Scene&) { bc::GameObject::create("OverlayThing"); });
  }
  ~ShellWorld() {
    // The engine goes first, while the services still point at the fakes; the queue is drained
    // next, so nothing is left in it for the following world.
    engine.shutdown();
    bc::mainThreadQueue().drain();
    services() = GameServices{};
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.tick(kFrame);
  }
  // Rounds to the nearest frame: 4.9 s gives 294 even if the float division lands just below it,
  // where plain truncation would give 293.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Loads the splash and, with `toMenu`, runs until the main menu has started.
  void startGame(bool toMenu = true) {
    engine.loadScene("Splash");
    frames(1);
    if (toMenu) {
      // The splash moves on after five seconds; the two extra frames let the load be applied and
      // the menu start.
      seconds(5.0f);
      frames(2);
    }
  }
  std::string activeScene() const { return engine.activeScene() ? engine.activeScene()->name() : std::string(); }
  bc::GameObject* find(const std::string& name) const { return engine.findObject(name); }
  template <class T>
  T* findComponent() const {
    // Returns the first match in the engine's object order, or null; the walk goes on after a
    // match but no longer changes the result.
    T* found = nullptr;
    engine.forEachObject([&](bc::GameObject& o) {
      if (!found) found = o.getComponent<T>();
    });
    return found;
  }
  template <class T>
  int countComponents() const {
    // Counts objects that have a T, so two on the same object count once.
    int n = 0;
    engine.forEachObject([&](bc::GameObject& o) {
      if (o.getComponent<T>()) ++n;
    });
    return n;
  }
  // Counts log lines containing the text, case-sensitively; a line that holds it twice still
  // counts once.
  int logCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : bc::Log::lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace brine::testing
