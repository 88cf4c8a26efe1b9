// The game with a gamepad and the player's own controls. A level played with the pad alone (A
// casts, the trigger holds the reel) lands its fish, and the pad rumbles at the bite, while the
// line is close to tearing, at the tear and at the landing, never without a pad. Unplugging the
// pad lets go of the reel it held. Controls changed on the controls page hold in the next run,
// and mid-level at once; an input another action has is refused and the page says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameRun.h"
#include "data/ControlBindings.h"
#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/services/Rumble.h"
#include "shell/ControlsPanel.h"
#include "shell/GameServices.h"
#include "shell/MainMenu.h"

namespace brine::playtest {
namespace {

// The pad's shakes for one test, put in place of the window's.
struct RecordedRumble {
  std::shared_ptr<bc::RecordingRumble> rumble = std::make_shared<bc::RecordingRumble>();
  RecordedRumble() { serviceOverrides().rumble = rumble; }
  ~RecordedRumble() { serviceOverrides().rumble.reset(); }
  // Shakes of the kind with this heavy-motor strength.
  long count(float low) const {
    return std::count_if(rumble->shakes.begin(), rumble->shakes.end(), [low](const auto& s) { return s.low == low; });
  }
};
constexpr float kBiteLow = 0.55f, kNearTearLow = 0.15f, kTearLow = 1.0f, kLandingLow = 0.7f;

TEST(Gamepad, LevelOneIsLandedWithThePadAloneAndRumblesAtTheBiteAndTheLanding) {
  RecordedRumble recorded;
  PlayRunner r(1,
               "pad connect\n"
               "waitfor You are in Gameplay 10\n"
               "pad A\n"
               "waitfor Start Scene Change 60\n"  // the bite
               "padaxis TriggerRight 0.5\n"       // the reel held at half depth
               "wait 120\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->startfishing; }, 15)) << "A casts";
  ASSERT_TRUE(r.until([&] { return r.play()->fishfound; }, 60));
  r.seconds(0.5);
  EXPECT_EQ(recorded.count(kBiteLow), 1);
  ASSERT_NE(r.play()->slider.get(), nullptr);
  EXPECT_NEAR(r.play()->slider->value(), 0.5f, 0.01f) << "the trigger's depth is the reel's position";
  ASSERT_TRUE(r.untilLogged("set active particle Sysytem", 90)) << "good time " << r.play()->timer;
  r.seconds(0.5);
  EXPECT_FALSE(bc::Log::contains("Rope torn"));
  EXPECT_EQ(recorded.count(kLandingLow), 1);
  EXPECT_EQ(recorded.count(kTearLow), 0);
  r.run.close();
}

TEST(Gamepad, ALineHeldInTheRedWarnsThroughThePadAtARateAndJoltsAtTheTear) {
  RecordedRumble recorded;
  PlayRunner r(4,
               "pad connect\n"
               "waitfor You are in Gameplay 10\n"
               "pad A\n"
               "waitfor Start Scene Change 30\n"
               "wait 0.2\n"
               "hold slider 0\n"
               "wait 6\n",
               [](bc::KeyValueStore& store) { store.setInt(Utility::COIN, 100); });
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->fishfound; }, 60));
  const double bite = r.now();
  ASSERT_TRUE(r.until([&] { return r.play()->bfishCaught; }, 20)) << "the line tears";
  const double fight = r.now() - bite;
  r.seconds(0.2);
  EXPECT_EQ(recorded.count(kTearLow), 1);
  EXPECT_EQ(recorded.count(kLandingLow), 0);
  const long warnings = recorded.count(kNearTearLow);
  EXPECT_GE(warnings, 1);
  EXPECT_LE(warnings, static_cast<long>(fight / 0.6) + 1) << "at most one warning in 0.6 s";
  r.run.close();
}

TEST(Gamepad, NothingShakesWithoutAPad) {
  RecordedRumble recorded;
  PlayRunner r(1, "waitfor You are in Gameplay 10\nkey Space\nwait 20\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->fishfound; }, 60));
  r.seconds(1.0);
  EXPECT_TRUE(r.play()->startfishing) << "Space still casts";
  EXPECT_TRUE(recorded.rumble->shakes.empty());
  r.run.close();
}

TEST(Gamepad, UnpluggingThePadLetsGoOfTheOneButtonReel) {
  PlayRunner r(1,
               "pad connect\n"
               "waitfor You are in Gameplay 10\n"
               "pad A\n"
               "waitfor Start Scene Change 60\n"
               "wait 0.3\n"
               "pad A down\n"
               "wait 0.5\n"
               "pad disconnect\n"
               "wait 5\n",
               [](bc::KeyValueStore& store) { store.setInt(Utility::ONE_BUTTON_REEL, 1); });
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.untilLogged("Gamepad disconnected: Script pad", 90));
  bc::Slider* reel = r.play()->slider.get();
  ASSERT_NE(reel, nullptr);
  const float atUnplug = reel->value();
  EXPECT_GT(atUnplug, 0.3f) << "A held for half a second wound the reel up from the bottom";
  r.seconds(0.3);
  EXPECT_FALSE(bc::input().padButton(bc::PadButton::A));
  EXPECT_LT(reel->value(), atUnplug - 0.15f) << "let go with the pad, the reel falls back";
}

TEST(Gamepad, TheStickMovesTheReelAtARateAndTheTriggerSetsItsPosition) {
  PlayRunner r(1,
               "pad connect\n"
               "waitfor You are in Gameplay 10\n"
               "pad A\n"
               "waitfor Start Scene Change 60\n"
               "wait 60\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.untilLogged("Start Scene Change", 60));
  bc::Slider* reel = r.play()->slider.get();
  ASSERT_NE(reel, nullptr);
  bc::Input& in = bc::input();
  struct Case {
    float tilt;
    float perSecond;  // the reel's travel
  };
  // A drifting stick inside the dead zone moves nothing; beyond it the rate grows to the keys'.
  for (const Case& c : {Case{0.15f, 0.0f}, Case{1.0f, 0.9f}, Case{-0.6f, -0.45f}}) {
    reel->setValue(0.5f);
    in.setPadAxis(bc::PadAxis::LeftY, c.tilt);
    r.seconds(0.25);
    EXPECT_NEAR(reel->value(), 0.5f + 0.25f * c.perSecond, 0.03f) << "tilt " << c.tilt;
  }
  in.setPadAxis(bc::PadAxis::LeftY, 0.0f);

  // The trigger sets the position while it is in; a worn trigger resting just above zero lets
  // go, and the keys move the reel again.
  in.setPadAxis(bc::PadAxis::TriggerRight, 0.7f);
  r.seconds(0.1);
  EXPECT_NEAR(reel->value(), 0.7f, 0.01f);
  in.setPadAxis(bc::PadAxis::TriggerRight, 0.02f);
  r.seconds(0.1);
  EXPECT_NEAR(reel->value(), 0.02f, 0.01f);
  in.keyPress(bc::Key::W);
  r.seconds(0.25);
  in.keyRelease(bc::Key::W);
  EXPECT_GT(reel->value(), 0.2f);
  r.run.close();
}

// A run of the game on a folder that outlives it, ticked until a test's condition holds.
struct RunOn {
  testing::GameRun run;
  explicit RunOn(const std::string& dir, const std::string& script, int level = 0) : run(dir) {
    bc::Log::clear();
    const std::string file = dir + "/script.txt";
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
      std::fputs(script.c_str(), f);
      std::fclose(f);
    }
    run.options.scriptFile = file;
    run.options.startLevel = level;
    run.runtime = std::make_unique<bc::Runtime>(run.options);
    started = run.runtime->init(brine::installGame);
  }
  bool until(const std::function<bool()>& done, double limit) {
    bc::Engine& e = run.runtime->engine();
    const double end = e.clock().unscaledTime + limit;
    while (!done() && e.clock().unscaledTime < end && !run.runtime->script().failed()) run.runtime->tick();
    EXPECT_FALSE(run.runtime->script().failed()) << run.runtime->script().error();
    return done();
  }
  bool untilLogged(const std::string& text, double limit) {
    return until([&] { return bc::Log::contains(text); }, limit);
  }
  bool started = false;
};

// The controls are kept in memory too: each test leaves the defaults behind for the next.
class Controls : public ::testing::Test {
 protected:
  void TearDown() override {
    bc::Prefs::resetMemory();
    ControlBindings::reload();
  }
};

TEST_F(Controls, ARebindingHoldsInTheNextRunAndMidLevelAtOnce) {
  testing::TempFolder folder("controls");
  {
    RunOn menu(folder.path(),
               "waitfor Scene loaded: MainMenu 8\n"
               "click SettingOnclick\n"
               "click Controls\n"
               "click KeyCast\n"
               "key C\n"
               "wait 0.2\n"
               "pad connect\n"
               "click PadBack\n"
               "pad Y\n"
               "wait 0.2\n"
               "click CloseControls\n"
               "wait 0.5\n");
    ASSERT_TRUE(menu.started);
    ASSERT_TRUE(menu.untilLogged("Controls: Back set to pad Y", 30));
    EXPECT_TRUE(bc::Log::contains("Controls: Cast / confirm set to key C"));
    menu.run.close();
  }
  // Nothing of the last run's controls is left in memory: the next run has only the store.
  bc::Prefs::resetMemory();
  ControlBindings::reload();
  ASSERT_EQ(ControlBindings::current().of(Action::CastConfirm).key, bc::Key::Space);
  RunOn play(folder.path(),
             "waitfor You are in Gameplay 10\n"
             "key Space\n"
             "wait 1\n"
             "key C\n"
             "waitfor Start Scene Change 60\n"
             "pad connect\n"
             "pad Y\n"                 // Back, as bound in the last run: pauses
             "click Controls\n"
             "click KeyPause\n"
             "key Q\n"
             "wait 0.2\n"
             "click CloseControls\n"
             "click Resume\n"
             "wait 0.5\n"
             "key Q\n"                 // the new Pause, at once
             "wait 1\n",
             3);  // past the lessons, which keep the pause button hidden
  ASSERT_TRUE(play.started);
  ASSERT_TRUE(play.until([] { return GamePlay::instance && GamePlay::instance->throwButton; }, 15));
  ASSERT_TRUE(play.until([] { return bc::Time::unscaledTime() > 0.0f && bc::Log::contains("You are in Gameplay"); }, 15));
  // Space casts no more; C does.
  play.until([] { return false; }, 0.6);
  EXPECT_FALSE(GamePlay::instance->startfishing);
  ASSERT_TRUE(play.until([] { return GamePlay::instance->startfishing; }, 5));
  ASSERT_TRUE(play.until([] { return GamePlay::instance->isPaused; }, 60)) << "pad Y pauses";
  ASSERT_TRUE(play.untilLogged("Controls: Pause set to key Q", 20));
  ASSERT_TRUE(play.until([] { return !GamePlay::instance->isPaused; }, 5)) << "resumed";
  EXPECT_TRUE(play.until([] { return GamePlay::instance->isPaused; }, 3)) << "Q pauses mid-level";
  play.run.close();
}

TEST_F(Controls, AnInputAnotherActionHasIsRefusedAndThePageSaysWhose) {
  testing::GameRun run({}, "refuse");
  ASSERT_EQ(run.play("waitfor Scene loaded: MainMenu 8\n"
                     "click SettingOnclick\n"
                     "click Controls\n"
                     "click KeyCast\n"
                     "key Escape\n"
                     "wait 0.2\n"),
            0);
  EXPECT_TRUE(bc::Log::contains("Controls: refused key Escape for Cast / confirm: it is Back's"));
  ControlsPanel* page = ControlsPanel::instance.get();
  ASSERT_NE(page, nullptr) << "Escape while choosing is the answer, not Back";
  ASSERT_TRUE(page->message);
  EXPECT_EQ(page->message->text, "Key Escape is already used by Back. Choose another.");
  EXPECT_TRUE(page->listening()) << "still waiting for another key";
  EXPECT_EQ(ControlBindings::current().of(Action::CastConfirm).key, bc::Key::Space);
  EXPECT_FALSE(bc::Prefs::hasKey(ControlBindings::keyKey(Action::CastConfirm)));
  // The main menu's own Escape (its quit panel) heard nothing while the page was open.
  MainMenu* menu = nullptr;
  bc::Engine::current()->forEachObject([&](bc::GameObject& o) {
    if (!menu) menu = o.getComponent<MainMenu>();
  });
  ASSERT_TRUE(menu && menu->quitPanel);
  EXPECT_FALSE(menu->quitPanel->activeInHierarchy());
  run.close();

  // Choosing the same again cancels; then Back (Escape) closes the page, and the frame it closes
  // in does not open the main menu's quit panel beneath it.
  testing::GameRun again({}, "refuse-close");
  ASSERT_EQ(again.play("waitfor Scene loaded: MainMenu 8\n"
                       "click SettingOnclick\n"
                       "click Controls\n"
                       "click KeyCast\n"
                       "click KeyCast\n"
                       "key Escape\n"
                       "wait 0.3\n"),
            0);
  EXPECT_EQ(ControlsPanel::instance.get(), nullptr);
  menu = nullptr;
  bc::Engine::current()->forEachObject([&](bc::GameObject& o) {
    if (!menu) menu = o.getComponent<MainMenu>();
  });
  ASSERT_TRUE(menu && menu->quitPanel);
  EXPECT_FALSE(menu->quitPanel->activeInHierarchy());
  EXPECT_EQ(ControlBindings::current().of(Action::CastConfirm).key, bc::Key::Space);
  again.close();
}

TEST_F(Controls, TheReelsAxesAreChosenByPushingThem) {
  testing::GameRun run({}, "axes");
  ASSERT_EQ(run.play("waitfor Scene loaded: MainMenu 8\n"
                     "pad connect\n"
                     "click SettingOnclick\n"
                     "click Controls\n"
                     "click PadReelTrigger\n"
                     "wait 0.1\n"
                     "padaxis LeftY -0.9\n"  // the stick's already
                     "wait 0.1\n"
                     "padaxis LeftY 0\n"
                     "padaxis TriggerLeft 0.3\n"  // not pushed far enough to mean it
                     "wait 0.1\n"
                     "padaxis TriggerLeft 1\n"
                     "wait 0.2\n"),
            0);
  EXPECT_TRUE(bc::Log::contains("Controls: refused Left stick Y for Reel (trigger): it is Reel (stick)'s"));
  EXPECT_TRUE(bc::Log::contains("Controls: Reel (trigger) set to Left trigger"));
  EXPECT_EQ(ControlBindings::current().of(Action::ReelTrigger).axis, bc::PadAxis::TriggerLeft);
  ControlsPanel* page = ControlsPanel::instance.get();
  ASSERT_TRUE(page && page->padLabels[static_cast<std::size_t>(Action::ReelTrigger)]);
  EXPECT_EQ(page->padLabels[static_cast<std::size_t>(Action::ReelTrigger)]->text, "Left trigger");
  EXPECT_FALSE(page->listening());
  run.close();
}

}  // namespace
}  // namespace brine::playtest
