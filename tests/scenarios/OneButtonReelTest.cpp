// The one-button reel: with only the HOLD TO REEL button, held and let go as a new player does
// (up to the middle, then short presses), the first level's fish is landed.
#include <gtest/gtest.h>

#include <string>

#include "data/Utility.h"
#include "play/PlayRunner.h"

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

}  // namespace
}  // namespace brine::playtest
