// The runtime and its script player, headless, on a tiny scene with a button and a slider.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Widgets.h"

namespace bc {
namespace {

std::string tempDir(const std::string& tag) {
  static int n = 0;
  auto d = std::filesystem::temp_directory_path() / ("bc-runtime-" + tag + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d.string();
}

// Something that moves and stores on its own, so determinism covers routines, random draws and
// the store.
class Wanderer : public Behaviour {
 public:
  void start() override { startRoutine(wander(), "wander"); }
  Routine wander() {
    for (int i = 0;; ++i) {
      co_await waitSeconds(Random::range(0.05f, 0.2f));
      transform().translate({Random::range(-1.0f, 1.0f), 0.0f, Random::range(-1.0f, 1.0f)});
      Prefs::setInt("wander", i);
    }
  }
};

UiRect* place(GameObject* o, glm::vec2 pos, glm::vec2 size) {
  auto* r = o->addComponent<UiRect>();
  r->place({0, 0}, pos, size);
  return r;
}

bool installTinyScene(Runtime& rt) {
  rt.engine().registerScene("Tiny", [](Scene&) {
    GameObject::create("Wanderer")->addComponent<Wanderer>();
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<UiRect>();
    GameObject* b = GameObject::create("Play", canvas);
    place(b, {200, 200}, {200, 80});
    b->addComponent<Image>();
    b->addComponent<Button>()->addListener([] { logLine("Play pressed"); });
    GameObject* s = GameObject::create("reel", canvas);
    place(s, {640, 500}, {400, 40});
    s->addComponent<Image>();
    s->addComponent<Slider>()->onValueChanged.push_back([](float v) { Prefs::setInt("reel", static_cast<int>(v * 100 + 0.5f)); });
  });
  return true;
}

struct HeadlessRun {
  std::unique_ptr<Runtime> rt;
  int code = -1;
  std::vector<std::string> log;
  std::uint64_t hash = 0;
  int run(const std::string& script, long frames = -1, const std::string& dir = tempDir("run")) {
    Log::setEcho(false);
    Log::clear();
    Options o;
    o.headless = true;
    o.fixedDt = 1.0f / 60.0f;
    o.seed = 42;
    o.seedGiven = true;
    o.dataDir = dir;
    o.frames = frames;
    o.scriptFile = dir + "/s.txt";
    std::ofstream(o.scriptFile) << script;
    rt = std::make_unique<Runtime>(o);
    if (!rt->init(installTinyScene)) {
      log = Log::lines();
      return code = 2;
    }
    code = rt->run();
    log = Log::lines();
    hash = rt->stateHash();
    return code;
  }
};

TEST(ScriptRun, ClicksAButtonAndDragsASlider) {
  HeadlessRun r;
  ASSERT_EQ(r.run("# a comment\nwait 0.1\nclick Play\nwaitfor Play pressed 1\nslider reel 0.75\nwait 0.1\nquit\n"), 0);
  EXPECT_EQ(Prefs::getInt("reel"), 75);
  EXPECT_TRUE(Log::contains("Play pressed"));
}

TEST(ScriptRun, FailuresStopTheRunWithAClearMessage) {
  struct Case {
    const char* script;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\nfly away\n", 2, "unknown command 'fly'"},
      {"click Nowhere\n", 1, "no active, interactable button named 'Nowhere'"},
      {"waitfor never happens 0.5\n", 1, "no log line with 'never happens'"},
      {"tryclick Nowhere\ntrywaitfor never 0.2\nquit\n", 0, "Script finished: quit"},
      {"monkey soon\n", 1, "needs seconds and an optional whole-number seed"},
      {"monkey nan 3\n", 1, "needs seconds and an optional whole-number seed"},
      {"monkey 5 -3\n", 1, "needs seconds and an optional whole-number seed"},
  };
  for (const auto& c : cases) {
    HeadlessRun r;
    EXPECT_EQ(r.run(c.script), c.code) << c.script;
    bool found = false;
    for (const auto& l : r.log) found = found || l.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << c.script << " should log: " << c.message;
  }
}

TEST(ScriptRun, SameScriptSeedAndFrameTimeReplayExactly) {
  const std::string script = "wait 0.5\nclick Play\nslider reel 0.3\nwait 1.5\nquit\n";
  HeadlessRun a, b;
  ASSERT_EQ(a.run(script), 0);
  ASSERT_EQ(b.run(script), 0);
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_GT(a.rt->framesRun(), 100);
}

TEST(ScriptRun, MonkeyPressesWhatIsShownForItsTimeAndReplaysBySeed) {
  HeadlessRun a, b, other;
  ASSERT_EQ(a.run("monkey 8 3\nquit\n"), 0);
  ASSERT_EQ(b.run("monkey 8 3\nquit\n"), 0);
  ASSERT_EQ(other.run("monkey 8 4\nquit\n"), 0);
  EXPECT_TRUE(Log::contains("Script finished: quit"));
  // Eight seconds at 60 frames a second, then the quit.
  EXPECT_NEAR(a.rt->framesRun(), 8 * 60, 3);
  bool pressed = false;
  for (const auto& l : a.log) pressed = pressed || l == "Play pressed";
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(a.rt->store()->hasKey("reel"));
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_NE(a.hash, other.hash);
}

TEST(ScriptRun, FramesLimitAndFrameCountLine) {
  HeadlessRun r;
  EXPECT_EQ(r.run("wait 100\n", 120), 0);
  EXPECT_TRUE(Log::contains("Ran 120 frames"));
}

}  // namespace
}  // namespace bc
