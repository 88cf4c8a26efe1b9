// From the first frame to the main menu, as a player starting the game sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/ui/Widgets.h"
#include "shell/GameServices.h"
#include "shell/LocalClock.h"
#include "shell/MainMenu.h"

namespace brine {
namespace {

using testing::GameRun;

// Index of the first log line containing `text`, or -1.
long lineOf(const std::string& text) {
  const auto& lines = bc::Log::lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
  return -1;
}

void writeSettings(const std::string& dataDir, const std::string& json) {
  // Must be called before play(), so that the settings are there when the game starts. The stream
  // is a temporary and closes at once.
  std::ofstream(dataDir + "/settings.json") << json;
}

MainMenu* menu() {
  MainMenu* found = nullptr;
  bc::Engine::current()->forEachObject([&](bc::GameObject& o) {
    // Keeps the first menu met; the result stays null when no object carries one, so callers check
    // it.
    if (!found) found = o.getComponent<MainMenu>();
  });
  return found;
}

class ShellScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // lineOf searches from the oldest line, so one left by an earlier test would count as this
    // run's.
    bc::Log::clear();
    clearServiceOverrides();
  }
  void TearDown() override { clearServiceOverrides(); }
};

TEST_F(ShellScenario, SplashReachesTheMainMenuAfterFiveSeconds) {
  GameRun run({}, "splash");
  writeSettings(run.options.dataDir, R"({"forceOffline": true})");
  // 4.9 s of frames: still on the splash.
  ASSERT_EQ(run.play("", 294), 0);
  EXPECT_EQ(bc::Engine::current()->activeScene()->name(), "Splash");
  EXPECT_EQ(lineOf("Scene loaded: MainMenu"), -1);
  // 294 + 306 = 600 frames, ten seconds in all, which leaves ample room after the five-second
  // splash.
  for (int i = 0; i < 306; ++i) run.runtime->tick();
  EXPECT_EQ(bc::Engine::current()->activeScene()->name(), "MainMenu");

  EXPECT_GE(lineOf("96screenddpi"), 0);
  EXPECT_GE(lineOf("0adsizeofbanner"), 0);
  EXPECT_GE(lineOf("Authentication successful"), 0);
  EXPECT_GE(lineOf("Scene loaded: MainMenu"), 0);

  // The fallback is 0, so reading 1 proves that the key was written.
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(1), 0), 1);
  EXPECT_EQ(bc::Prefs::getInt(Utility::Firsttime, 0), 1);
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN, 0), 400);  // offline: the grant comes at once
  const auto stored = parseDateValue(bc::Prefs::getString(Utility::SYS_STRING, ""));
  // Both steps can fail, reading the text and decoding it with the device's clock, so each result
  // is checked before it is dereferenced.
  ASSERT_TRUE(stored.has_value());
  SystemLocalClock device;
  const auto firstVisit = decodeLocalDate(*stored, device);
  ASSERT_TRUE(firstVisit.has_value());
  // The difference may have either sign, hence the absolute value; ten minutes, counted in ticks,
  // is the margin.
  EXPECT_LT(std::llabs(*firstVisit - device.nowLocalTicks()), 10 * 60 * kTicksPerSecond);
}

TEST_F(ShellScenario, TheMusicSwitchTurnsTheMusicOffAndShowsIt) {
  GameRun run({}, "music");
  writeSettings(run.options.dataDir, R"({"forceOffline": true})");
  ASSERT_EQ(run.play("waitfor Scene loaded: MainMenu 8\n"
                     "click SettingOnclick\n"
                     "click music\n"
                     "wait 0.5\n"),
            0);
  // Here the fallback is 1, so a switch that stored nothing would fail.
  EXPECT_EQ(bc::Prefs::getInt(Utility::Music, 1), 0);
  MainMenu* m = menu();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->music && m->music->targetGraphic);
  // The stored setting is not enough: the button must also show the first of the menu's two music
  // pictures, checked by identity and then by name.
  EXPECT_EQ(m->music->targetGraphic->sprite, m->musicImages[0]);
  EXPECT_EQ(m->music->targetGraphic->sprite->name, "MusicOff");
}

}  // namespace
}  // namespace brine
