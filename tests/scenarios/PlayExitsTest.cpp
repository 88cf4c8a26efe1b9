// Pausing before and after the cast (by the button and by Escape), and the closing level's
// teaser that returns to level selection.
#include <gtest/gtest.h>

#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/render/Camera.h"

namespace brine::playtest {
namespace {

TEST(PlayPause, BeforeTheCastTheClockIsLeftAloneAfterItItIsHeld) {
  PlayRunner r(4, "waitfor You are in Gameplay 10\n"
                  "wait 0.5\n"
                  "click pausebutton\n"
                  "wait 2\n"
                  "click Resume\n"
                  "wait 0.5\n"
                  "click throwButton\n"
                  "waitfor Start Scene Change 30\n"
                  "wait 0.5\n"
                  "key Escape\n"
                  "wait 2\n"
                  "key Escape\n"
                  "wait 1\n");
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->isPaused; }, 10));
  GamePlay& g = *r.play();
  EXPECT_TRUE(r.shown(g.pausePanel));
  EXPECT_FALSE(r.shown(g.fishPointer->parent()));
  r.seconds(1.0);
  EXPECT_FALSE(g.clock()->canStart);
  ASSERT_TRUE(r.until([&] { return !g.isPaused; }, 3));
  EXPECT_FALSE(g.clock()->canStart);  // resuming before the cast does not start it
  EXPECT_FLOAT_EQ(g.clock()->timeLeft, 60.0f);
  EXPECT_FALSE(r.shown(g.pausePanel));

  ASSERT_TRUE(r.until([&] { return g.isPaused; }, 30));  // Escape during the fight
  const float held = g.clock()->timeLeft;
  r.seconds(1.5);
  EXPECT_FLOAT_EQ(g.clock()->timeLeft, held);
  EXPECT_FALSE(g.clock()->canStart);
  ASSERT_TRUE(r.until([&] { return !g.isPaused; }, 3));
  EXPECT_TRUE(g.clock()->canStart);
  r.seconds(0.5);
  EXPECT_NEAR(g.clock()->timeLeft, held - 0.5f, 2.0f / 60.0f);
}

TEST(PlayTeaser, TheClosingLevelShowsTheTeaserAndReturnsToLevelSelection) {
  PlayRunner r(21, "waitfor You are in Gameplay 10\n"
                   "click throwButton\n"
                   "waitfor Scene loaded: LevelSelection 40\n");
  ASSERT_TRUE(r.untilLogged("NEW SCENE1", 20));
  const double secondStep = r.now();
  bc::Ref<GamePlay> play = r.play();
  ASSERT_TRUE(r.until([&] { return r.shown(play->sharkAnim); }, 10));
  EXPECT_NEAR(r.now() - secondStep, 5.75 + 0.25 + 2.0, 2.0 / 60.0);
  EXPECT_FALSE(play->cameraAnimator->gameObject().activeSelf());
  // The teaser has the screen to itself: no clock, bar or reel is left of the play widgets
  // (the warning may still be fading), and its own camera is the main one, which the sea is
  // laid out around.
  for (int i = 0; i < play->gameplaypanel->childCount(); ++i) {
    bc::GameObject* widget = play->gameplaypanel->child(i);
    EXPECT_TRUE(widget == &play->pointerText->gameObject() || !widget->activeSelf()) << widget->name();
  }
  EXPECT_FALSE(r.shown(play->timeUi));
  bc::Camera* view = bc::Camera::main();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject().parent(), play->sharkAnim.get());
  ASSERT_TRUE(r.until([&] { return r.shown(play->newLevelComingSoonText); }, 10));
  EXPECT_NEAR(r.now() - secondStep, 5.75 + 0.25 + 2.0 + 5.75, 2.0 / 60.0);
  ASSERT_TRUE(r.untilLogged("Scene loaded: LevelSelection", 15));
  // Level selection comes 18.75 s after the second step began, plus the loader's two seconds.
  EXPECT_NEAR(r.now() - secondStep, 18.75 + 2.0, 3.0 / 60.0);
  EXPECT_EQ(r.timeOf("Start Scene Change"), -1.0);  // no bite
  EXPECT_FALSE(r.controller().IsContinue);
}

}  // namespace
}  // namespace brine::playtest
