// The reel without a steady hold. The one-button reel: with only the HOLD TO REEL button, held and
// let go as a new player does (up to the middle, then short presses), the first level's fish is
// landed. Tap to grab: one tap on the reel and it follows the pointer until the next tap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/core/Input.h"

namespace brine::playtest {
namespace {

std::string holdAndTap(int taps) {
  std::string script =
      "waitfor You are in Gameplay 10\n"
      "click throwButton\n"
      "waitfor Start Scene Change 60\n"  // the bite
      "hold HoldToReel\n"
      "wait 0.6\n";
  for (int i = 0; i < taps; ++i) script += "release\nwait 0.1\nhold HoldToReel\nwait 0.1\n";
  return script + "release\n";
}

TEST(OneButtonReel, LevelOneIsLandedWithTheButtonAlone) {
  PlayRunner r(1, holdAndTap(300), [](bc::KeyValueStore& store) { store.setInt(Utility::ONE_BUTTON_REEL, 1); });
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->fishfound; }, 60));
  ASSERT_TRUE(r.play()->holdToReel);
  ASSERT_TRUE(r.untilLogged("set active particle Sysytem", 90)) << "good time " << r.play()->timer;
  EXPECT_FALSE(bc::Log::contains("Rope torn"));
  EXPECT_GE(r.play()->timer, 10.0f);
  r.run.close();
}

// Off (the default), the button never shows and Space only casts.
TEST(OneButtonReel, OffTheButtonStaysHidden) {
  PlayRunner r(1, "waitfor You are in Gameplay 10\nclick throwButton\nwait 8\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->fishfound; }, 60));
  r.seconds(1.0);
  ASSERT_TRUE(r.play()->holdToReel);

  EXPECT_FALSE(r.play()->holdToReel->gameObject().activeInHierarchy());
  r.run.close();
}

TEST(TapToGrabReel, ATapGrabsTheReelAndTheNextLetsItGo) {
  PlayRunner r(1,
               "waitfor You are in Gameplay 10\n"
               "click throwButton\n"
               "waitfor Start Scene Change 60\n"
               "wait 0.5\n"
               "slider slider 0.3\n"  // a tap (press, move, release) on the reel
               "wait 1\n"
               "swipe 0 10\n"  // a tap elsewhere
               "wait 5\n",
               [](bc::KeyValueStore& store) { store.setInt(Utility::TAP_TO_GRAB_REEL, 1); });
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.untilLogged("Start Scene Change", 60));
  bc::Slider* reel = r.play()->slider.get();
  ASSERT_NE(reel, nullptr);
  ASSERT_TRUE(r.until([&] { return std::fabs(reel->value() - 0.3f) < 0.01f && !bc::input().pointerHeld(); }, 10));
  r.seconds(0.2);
  EXPECT_NEAR(reel->value(), 0.3f, 0.01f);
  bc::Input& in = bc::input();
  const glm::vec2 at = in.pointerPosition();
  // No press: the grabbed reel follows the pointer up.
  in.pointerMove(at + glm::vec2(0.0f, 120.0f));
  r.seconds(0.1);
  EXPECT_GT(reel->value(), 0.45f);
  // The tap elsewhere lets go; then the pointer moves the reel no more.
  r.seconds(1.0);
  ASSERT_FALSE(in.pointerHeld());
  const float letGo = reel->value();
  in.pointerMove(at);
  r.seconds(0.2);
  EXPECT_FLOAT_EQ(reel->value(), letGo);
  r.run.close();
}

}  // namespace
}  // namespace brine::playtest
