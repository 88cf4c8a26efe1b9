// A fish of level 3 (a task with the underwater view) fought with autoreel to the landing, the
// look-around after it, and the task's second fish, which bites without the view.
#include <gtest/gtest.h>

#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/core/Prefs.h"

namespace brine::playtest {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(PlayCatch, AnUnderwaterTaskFishFoughtWithAutoreelIsLandedOnce) {
  PlayRunner r(3, "waitfor You are in Gameplay 10\n"
                  "wait 0.5\n"
                  "click throwButton\n"
                  "autoreel on\n"
                  "waitfor set active particle Sysytem 120\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() != nullptr; }, 10));
  const float allowance = r.level().totaltime;
  ASSERT_TRUE(r.untilLogged("NEW SCENE1", 20));

  // The underwater view: the clock stands still while it is shown.
  ASSERT_TRUE(r.until([&] { return r.shown(r.play()->underwaterSceneObject); }, 12));
  const double viewShown = r.now();
  const float heldAt = r.clock()->timeLeft;
  ASSERT_TRUE(r.until([&] { return !r.shown(r.play()->underwaterSceneObject); }, 10));
  EXPECT_NEAR(r.now() - viewShown, 6.75, 2 * kFrame);
  EXPECT_FLOAT_EQ(r.clock()->timeLeft, heldAt);
  EXPECT_TRUE(r.clock()->canStart);  // started again with the time it had

  ASSERT_TRUE(r.untilLogged("Start Scene Change", 5));
  const double cast = r.timeOf("New"), secondStep = r.timeOf("NEW SCENE1"), bite = r.timeOf("Start Scene Change");
  EXPECT_NEAR(secondStep - cast, 2.5 + 300 * kFrame, 3 * kFrame);
  EXPECT_NEAR(bite - secondStep, 5.75 + 2.0 + 6.75 + 0.25, 3 * kFrame);
  EXPECT_TRUE(r.level().allTask[0].underwaterStatus);
  EXPECT_FALSE(r.controller().allLevelObjective[2].allTask[0].underwaterStatus);

  ASSERT_TRUE(r.until([&] { return r.play()->fishingDone; }, 40));
  GamePlay& g = *r.play();
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
  EXPECT_EQ(g.badtimer, 0.0f);  // autoreel never left the good band
  EXPECT_EQ(r.level().allTask[0].collectedFish, 1);
  EXPECT_FLOAT_EQ(r.level().totaltime, r.clock()->timeLeft);
  EXPECT_LT(r.level().totaltime, allowance - 20.0f);
  EXPECT_FLOAT_EQ(r.controller().allLevelObjective[2].totaltime, allowance);
  EXPECT_EQ(bc::Prefs::getInt(Utility::LEVEL_COMPLETE_FLAG), 1);

  r.seconds(1.0);
  EXPECT_EQ(r.count("set active particle Sysytem"), 1);
  EXPECT_TRUE(g.objectivepanel->activeSelf());
}

TEST(PlayCatch, TheTasksSecondFishBitesWithoutTheView) {
  PlayRunner r(3, "waitfor You are in Gameplay 10\n"
                  "click throwButton\n");
  ASSERT_TRUE(r.until([&] { return r.play() != nullptr; }, 10));
  // The view was seen for the first fish of this copy of the level.
  r.level().allTask[0].underwaterStatus = true;
  r.level().allTask[0].collectedFish = 1;
  ASSERT_TRUE(r.untilLogged("Start Scene Change", 20));
  EXPECT_NEAR(r.timeOf("Start Scene Change") - r.timeOf("NEW SCENE1"), 0.0, kFrame);
  EXPECT_FALSE(r.play()->underwaterSceneObject->activeSelf());
  EXPECT_TRUE(r.play()->pointerText->text.empty());  // no warning either
}

}  // namespace
}  // namespace brine::playtest
