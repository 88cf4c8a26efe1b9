// The runtime and its script player, headless, on a tiny scene with a button and a slider.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScriptPlayer.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Widgets.h"

namespace bc {
namespace {

// Each call gives a new, existing and empty folder; the process id and the counter keep tests
// apart, so no run meets the store or lock of another.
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
      // Both the length of the wait and the step are drawn at random, so one draw more or less
      // anywhere shifts the later positions and the stored count, and with them the state hash.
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

// Passed to Runtime::init, which needs true to go on. The object names matter: scripts find the
// button as "Play" and the slider as "reel".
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
    // Adding 0.5 rounds to the nearest whole number: 0.75 gives 75.5, stored as 75. Without it a
    // value a hair under 0.75 would be cut to 74.
    s->addComponent<Slider>()->onValueChanged.push_back([](float v) { Prefs::setInt("reel", static_cast<int>(v * 100 + 0.5f)); });
  });
  return true;
}

// One run and what is left of it. The runtime stays alive after run() so that tests can ask it for
// its frame count and store, and it goes on holding its data folder until `rt` is reset or
// replaced.
struct HeadlessRun {
  std::unique_ptr<Runtime> rt;
  int code = -1;
  // A copy, because the log is shared by the whole process and the next run clears it.
  std::vector<std::string> log;
  std::uint64_t hash = 0;
  std::function<void(Options&)> adjust;        // changes the options before the run
  std::function<void(Runtime&)> beforeFrames;  // runs after init, before the first frame
  // The default folder is made anew at each call, so two runs share stored data only when a test
  // passes the same `dir`. With `frames` left at -1 the script decides when the run ends.
  int run(const std::string& script, long frames = -1, const std::string& dir = tempDir("run")) {
    Log::setEcho(false);
    Log::clear();
    Options o;
    o.headless = true;
    // The fixed frame time and the seed are what make two runs of one script comparable.
    o.fixedDt = 1.0f / 60.0f;
    o.seed = 42;
    o.seedGiven = true;
    o.dataDir = dir;
    o.frames = frames;
    o.scriptFile = dir + "/s.txt";
    std::ofstream(o.scriptFile) << script;
    // Called after the defaults are set, so a test can override any of them, the script path
    // included.
    if (adjust) adjust(o);
    rt = std::make_unique<Runtime>(o);
    if (!rt->init(installTinyScene)) {
      // The reason for a failed start is in the log, so it is copied on this path too; `hash`
      // stays 0.
      log = Log::lines();
      return code = 2;
    }
    if (beforeFrames) beforeFrames(*rt);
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

// The picture a script asks for shows the game as the script left it: input from the commands
// after it starts in a later frame (a key pressed in the same frame showed its effect already).
TEST(ScriptRun, AScreenshotIsTakenBeforeTheNextCommandsInput) {
  Log::setEcho(false);
  Engine engine;
  ScriptPlayer player;
  ASSERT_TRUE(player.parse("screenshot shot.png\nkey Escape\n"));
  int frame = 0, shotFrame = -1, escapeFrame = -1;
  player.screenshot = [&](const std::string&) {
    shotFrame = frame;
    return true;
  };
  // beginFrame comes before step so that a key pressed in one frame is not still newly down in the
  // next. The limit of five frames ends the loop if the player does not finish.
  for (; frame < 5 && !player.finished(); ++frame) {
    engine.input().beginFrame();
    player.step(engine, engine.input());
    if (engine.input().keyDown(Key::Escape)) escapeFrame = frame;
  }
  ASSERT_EQ(shotFrame, 0);
  // escapeFrame stays -1 if the key is not pressed at all, which fails here as well.
  EXPECT_GT(escapeFrame, shotFrame);
}

TEST(ScriptRun, FailuresStopTheRunWithAClearMessage) {
  struct Case {
    const char* script;
    int code;
    const char* message;
  };
  // An unknown command gives 2, a known command that cannot be carried out gives 1. The "try"
  // forms carry on after a miss, so their script reaches quit and gives 0.
  const Case cases[] = {
      {"wait 1\nfly away\n", 2, "unknown command 'fly'"},
      {"click Nowhere\n", 1, "no active, interactable button named 'Nowhere'"},
      {"waitfor never happens 0.5\n", 1, "no log line with 'never happens'"},
      {"tryclick Nowhere\ntrywaitfor never 0.2\nquit\n", 0, "Script finished: quit"},
      {"monkey soon\n", 1, "needs seconds and an optional whole-number seed"},
      {"monkey nan 3\n", 1, "needs seconds and an optional whole-number seed"},
      {"monkey 5 -3\n", 1, "needs seconds and an optional whole-number seed"},
      {"pad A\n", 1, "no pad connected (pad connect first)"},
      {"padaxis LeftY 0.5\n", 1, "no pad connected (pad connect first)"},
      {"pad connect\npad Turbo\n", 1, "unknown pad button 'Turbo'"},
      {"pad connect\npad A sideways\n", 1, "needs down or up after the button, or nothing"},
      {"pad connect\npadaxis Wheel 0.5\n", 1, "unknown pad axis 'Wheel'"},
      {"pad connect\npadaxis LeftY much\n", 1, "needs an axis value"},
      {"key Space sideways\n", 1, "needs down or up after the key, or nothing"},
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
  // The two runs use different data folders, so a log line that named the folder or the time of
  // day would break this equality.
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.hash, b.hash);
  // The waits add up to 2 seconds, about 120 frames. More than 100 shows that the script was
  // played and that the logs are not equal merely for being cut short.
  EXPECT_GT(a.rt->framesRun(), 100);
}

TEST(ScriptRun, MonkeyPressesWhatIsShownForItsTimeAndReplaysBySeed) {
  HeadlessRun a, b, other;
  // The numbers are seconds and the monkey's own seed. The runtime's seed is 42 in all three runs,
  // so the different hash of `other` comes from the monkey's choices.
  ASSERT_EQ(a.run("monkey 8 3\nquit\n"), 0);
  ASSERT_EQ(b.run("monkey 8 3\nquit\n"), 0);
  ASSERT_EQ(other.run("monkey 8 4\nquit\n"), 0);
  EXPECT_TRUE(Log::contains("Script finished: quit"));
  // Eight seconds at 60 frames a second, then the quit.
  EXPECT_NEAR(a.rt->framesRun(), 8 * 60, 3);
  bool pressed = false;
  for (const auto& l : a.log) pressed = pressed || l == "Play pressed";
  EXPECT_TRUE(pressed);
  // The key is written when the slider changes, so the monkey has worked the slider as well as the
  // button.
  EXPECT_TRUE(a.rt->store()->hasKey("reel"));
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_NE(a.hash, other.hash);
}

TEST(ScriptRun, FramesLimitAndFrameCountLine) {
  HeadlessRun r;
  // 120 frames are 2 seconds of the 100 the script waits for, so the limit ends the run, and that
  // counts as success.
  EXPECT_EQ(r.run("wait 100\n", 120), 0);
  EXPECT_TRUE(Log::contains("Ran 120 frames"));
}

// Searches the log kept by a HeadlessRun, which still holds that run's lines after another run has
// cleared the shared log.
bool logged(const std::vector<std::string>& log, const std::string& text) {
  for (const auto& line : log)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(ScriptRun, WaitsCountUnscaledTimeSoAFrozenGameCannotHangTheRun) {
  // At time up the game sets the time scale to 0; a script's waits must still run out.
  for (const char* script : {"wait 1\nquit\n", "trywaitfor never 1\nquit\n", "tryclick Nowhere\nquit\n"}) {
    HeadlessRun r;
    r.beforeFrames = [](Runtime&) { Time::setTimeScale(0.0f); };
    // The 2000 frames are a backstop: a wait that counted scaled time would run up to them and
    // then fail the limit of 400 below. A wait of 1 second needs about 60.
    EXPECT_EQ(r.run(script, 2000), 0) << script;
    // The time scale is shared by the whole process, so it is put back before the next script or
    // test.
    Time::setTimeScale(1.0f);
    EXPECT_TRUE(logged(r.log, "Script finished: quit")) << script;
    EXPECT_LT(r.rt->framesRun(), 400) << script;
  }
}

TEST(ScriptRun, MaxSecondsEndsARunThatWouldNotEndWithAClearMessage) {
  HeadlessRun r;
  r.adjust = [](Options& o) { o.maxSeconds = 0.3; };
  const auto start = std::chrono::steady_clock::now();
  // The frames are not paced by the clock in this test's terms: 100000 seconds at 1/60 would be
  // six million frames, and the limit of 0.3 seconds of real time stops them. The 30 seconds below
  // leave room for a slow machine.
  EXPECT_EQ(r.run("wait 100000\n"), kOutOfTimeExit);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
  EXPECT_TRUE(logged(r.log, "Run stopped: it reached --max-seconds 0.3 of real time"));
}

TEST(Options, MaxSecondsHasADefaultPerModeAndRefusesNonsense) {
  ParseResult none = parseOptions({});
  EXPECT_EQ(effectiveMaxSeconds(none.options), 0.0);
  ParseResult headless = parseOptions({"--headless"});
  EXPECT_EQ(effectiveMaxSeconds(headless.options), kHeadlessMaxSeconds);
  ParseResult given = parseOptions({"--headless", "--max-seconds", "12.5"});
  ASSERT_TRUE(given.error.empty()) << given.error;
  EXPECT_EQ(effectiveMaxSeconds(given.options), 12.5);
  // A given 0 is kept as it is and not mistaken for an absent option, which would bring back the
  // headless default.
  EXPECT_EQ(effectiveMaxSeconds(parseOptions({"--headless", "--max-seconds", "0"}).options), 0.0);
  // "inf" can be read as a number but is refused all the same, as is a negative limit.
  for (const char* bad : {"-1", "soon", "inf"})
    EXPECT_FALSE(parseOptions({"--max-seconds", bad}).error.empty()) << bad;
  EXPECT_NE(optionsHelp().find("--max-seconds"), std::string::npos);
}

TEST(ScriptRun, AScriptMustBeARegularFileOfBoundedSize) {
  const std::string dir = tempDir("script-file");
  std::filesystem::create_directories(dir + "/folder");
  {
    std::ofstream big(dir + "/big.txt");
    const std::string line = "wait 0.01\n";
    // The loop stops at the first total above the limit. At the 1024 KiB of the message, 1048576
    // bytes, the ten-byte line is written 104858 times, which makes 1048580 bytes.
    for (std::size_t n = 0; n <= ScriptPlayer::kMaxScriptBytes; n += line.size()) big << line;
  }
  struct Case {
    std::string file;
    const char* message;
  };
  // /dev/zero has no end, so its kind has to be checked before any attempt to read it whole.
  const Case cases[] = {{dir + "/folder", "is not a regular file"},
                        {"/dev/zero", "is not a regular file"},
                        {dir + "/big.txt", "is larger than 1024 KiB"},
                        {dir + "/missing.txt", "cannot be read"}};
  for (const auto& c : cases) {
    HeadlessRun r;
    r.adjust = [&c](Options& o) { o.scriptFile = c.file; };
    EXPECT_EQ(r.run(""), 2) << c.file;
    EXPECT_TRUE(logged(r.log, c.message)) << c.file << " should log: " << c.message;
  }
}

TEST(ScriptRun, ASecondCopyOnTheSameDataFolderStopsWithAClearMessage) {
  const std::string dir = tempDir("two-copies");
  HeadlessRun first;
  first.adjust = [](Options& o) { o.frames = 1; };
  // `first` keeps its runtime after the run has ended, and the folder stays taken until the reset
  // below.
  ASSERT_EQ(first.run("", 1, dir), 0);  // still alive: it holds the folder
  HeadlessRun second;
  EXPECT_EQ(second.run("quit\n", -1, dir), 2);
  EXPECT_TRUE(logged(second.log, "another copy of Brinecast is already running on the data folder " + dir));
  first.rt.reset();
  HeadlessRun third;
  EXPECT_EQ(third.run("quit\n", -1, dir), 0);
}

TEST(DataFolderLock, OneHolderAtATimeAndFreedWhenDropped) {
  const std::string dir = tempDir("lock");
  std::string error;
  auto held = DataFolderLock::acquire(dir, error);
  ASSERT_TRUE(held);
  EXPECT_TRUE(std::filesystem::exists(dir + "/" + DataFolderLock::kFileName));
  // The holder is in this same process, so the lock must refuse a second holder here too and not
  // just one from another process.
  EXPECT_FALSE(DataFolderLock::acquire(dir, error));
  EXPECT_NE(error.find("another copy"), std::string::npos);
  held.reset();
  // Clears the message of the refused attempt, so that a failure on the next line prints its own.
  error.clear();
  EXPECT_TRUE(DataFolderLock::acquire(dir, error)) << error;
}

TEST(ScriptRun, LookOnlyObjectsStayOutOfTheStateHash) {
  const std::string script = "wait 0.5\nclick Play\nwait 0.5\nquit\n";
  // Builds the same two objects either way, so the flag is the one difference between `look` and
  // `counted`. It is set on the parent alone and has to cover the child.
  const auto decorated = [](bool lookOnly) {
    return [lookOnly](Runtime& rt) {
      GameObject* decor = GameObject::create("Decor", rt.engine().persistentScene());
      decor->setLookOnly(lookOnly);
      GameObject* part = GameObject::create("Part", decor);
      part->transform().setPosition({5.0f, 1.0f, -2.0f});
      part->setActive(false);
    };
  };
  HeadlessRun plain, look, counted;
  look.beforeFrames = decorated(true);
  counted.beforeFrames = decorated(false);
  ASSERT_EQ(plain.run(script), 0);
  ASSERT_EQ(look.run(script), 0);
  ASSERT_EQ(counted.run(script), 0);
  EXPECT_EQ(look.hash, plain.hash);     // it and its children are left out
  EXPECT_NE(counted.hash, plain.hash);  // the same objects, part of the state, are not
}

}  // namespace
}  // namespace bc
