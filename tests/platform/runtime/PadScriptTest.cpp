// The script player's gamepad: a pad plugged in and out, its buttons pressed, held and let go,
// its axes set, and keys held; unplugging lets go of everything the pad held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace bc {
namespace {

// Says what the pad and the Space key did each frame.
class PadWatcher : public Behaviour {
 public:
  // Logs edges and changes instead of the state of every frame, so a test can read the order of
  // events from the positions of the lines in the log.
  void update() override {
    const Input& in = input();
    if (in.padButtonDown(PadButton::A)) logLine("watch: A down");
    if (in.padButtonUp(PadButton::A)) logLine("watch: A up");
    if (in.keyDown(Key::Space)) logLine("watch: Space down");
    if (in.keyUp(Key::Space)) logLine("watch: Space up");
    const float stick = in.padAxis(PadAxis::LeftY);
    // Five characters are kept: 0.5 becomes "0.500000" and then "0.500", while -1 becomes "-1.00"
    // because the sign takes one of them. The tests search for exactly these spellings.
    if (stick != lastStick_) logLine("watch: LeftY " + std::to_string(stick).substr(0, 5));
    lastStick_ = stick;
    if (in.padConnected() != connected_) logLine(in.padConnected() ? "watch: connected" : "watch: gone");
    connected_ = in.padConnected();
    if (in.padButton(PadButton::A)) ++heldFrames;
  }
  // Static so that the count outlives the watcher, whose runtime is gone by the time a test reads
  // it. runScript sets it back to zero before each run.
  static inline int heldFrames = 0;

 private:
  // Starting at the rest position means a centred stick logs nothing at first, so the first "LeftY
  // 0.000" line is a real return to centre.
  float lastStick_ = 0.0f;
  bool connected_ = false;
};

// Plays the script in a headless runtime with one watcher in the scene and returns the exit code.
// The log is cleared before the run and not after it, so the tests can search it once this
// returns.
int runScript(const std::string& script) {
  Log::setEcho(false);
  Log::clear();
  PadWatcher::heldFrames = 0;
  const auto dir = std::filesystem::temp_directory_path() / ("bc-pad-script-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Options o;
  o.headless = true;
  o.fixedDt = 1.0f / 60.0f;
  o.dataDir = dir.string();
  o.scriptFile = (dir / "s.txt").string();
  std::ofstream(o.scriptFile) << script;
  // Stays 2 when init fails, which the tests' check for 0 then reports.
  int code = 2;
  {
    // The inner block destroys the runtime before its data folder is deleted.
    Runtime rt(o);
    if (rt.init([](Runtime& r) {
          r.engine().registerScene("Pad", [](Scene&) { GameObject::create("Watcher")->addComponent<PadWatcher>(); });
          return true;
        }))
      code = rt.run();
  }
  std::filesystem::remove_all(dir);
  return code;
}

// The index of the first log line holding `text`, or -1.
int lineOf(const std::string& text) {
  const auto& lines = Log::lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

TEST(PadScript, ButtonsAxesAndKeysAsAPlayerWorksThem) {
  // At 60 frames a second each wait of 0.1 lasts about six frames, which gives the watcher frames
  // in which to see one state before the next command changes it.
  ASSERT_EQ(runScript("pad connect\n"
                      "pad A\n"
                      "wait 0.1\n"
                      "padaxis LeftY 0.5\n"
                      "wait 0.1\n"
                      "padaxis LeftY 0\n"
                      "key Space down\n"
                      "wait 0.1\n"
                      "key Space up\n"
                      "wait 0.1\n"
                      "quit\n"),
            0);
  EXPECT_GE(lineOf("Gamepad connected: Script pad"), 0);
  EXPECT_GE(lineOf("watch: connected"), 0);
  EXPECT_LT(lineOf("watch: A down"), lineOf("watch: A up"));
  EXPECT_EQ(PadWatcher::heldFrames, 1) << "a press and release is one frame held";
  EXPECT_LT(lineOf("watch: LeftY 0.500"), lineOf("watch: LeftY 0.000"));
  EXPECT_LT(lineOf("watch: Space down"), lineOf("watch: Space up"));
}

TEST(PadScript, UnpluggingLetsGoOfHeldButtonsAndAxes) {
  ASSERT_EQ(runScript("pad connect\n"
                      "pad A down\n"
                      "padaxis LeftY -1\n"
                      "wait 0.5\n"
                      "pad disconnect\n"
                      "wait 0.1\n"
                      "quit\n"),
            0);
  EXPECT_GE(lineOf("Gamepad disconnected: Script pad"), 0);
  EXPECT_GE(lineOf("watch: A up"), 0) << "the held button is let go with the pad";
  EXPECT_LT(lineOf("watch: LeftY -1.00"), lineOf("watch: LeftY 0.000"));
  EXPECT_GE(lineOf("watch: gone"), 0);
  // Half a second at 60 frames a second is 30 frames held. The margin of 2 allows for the frames
  // in which the press and the unplugging land.
  EXPECT_NEAR(PadWatcher::heldFrames, 30, 2);
}

}  // namespace
}  // namespace bc
