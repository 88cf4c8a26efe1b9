// The lessons: level 1 from the cast to the result screen with its clock never running and its
// pull waiting for the reel, and level 2's hint, shown only before task 0's first fish.
#include <gtest/gtest.h>

#include <string>

#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "play/SecondLevelTutorialController.h"
#include "play/TutorialController.h"
#include "platform/core/Prefs.h"
#include "progress/LevelComplete.h"

namespace brine::playtest {
namespace {

TEST(PlayTutorial, TheFirstLevelIsTaughtWithoutAClockAndSettledOnTheResultScreen) {
  PlayRunner r(1, "waitfor You are in Gameplay 10\n"
                  "wait 0.5\n"
                  "click throwButton\n"
                  "autoreel on\n"
                  "waitfor set active particle Sysytem 120\n"
                  "wait 1\n"
                  "click objectivepanel/Continue\n"
                  "waitfor Scene loaded: LevelWin 10\n"
                  "wait 17.5\n");  // the points count up one a frame
  ASSERT_TRUE(r.until([&] { return r.play() != nullptr; }, 10));
  bc::Text* clockLabel = r.play()->timeUi->child(1)->getComponent<bc::Text>();
  bool clockRan = false, labelChanged = false;
  ASSERT_TRUE(r.until([&] {
    if (GamePlay* g = r.play(); g && !g->fishingDone) {
      clockRan = clockRan || g->clock()->canStart;
      labelChanged = labelChanged || clockLabel->text != "01:30";
    }
    return r.play() && r.play()->fishingDone;
  }, 90));
  EXPECT_FALSE(clockRan);
  EXPECT_FALSE(labelChanged);
  EXPECT_TRUE(r.play()->tutorialController->activeSelf() == false);  // hidden by the landing
  ASSERT_TRUE(TutorialController::instance);                            // yet still registered
  EXPECT_EQ(TutorialController::instance->counter, 4);
  EXPECT_EQ(TutorialController::instance->tutorialText->text, " Slide Screen To Look At The Fish Perfectly ");
  EXPECT_TRUE(r.stamped.size() > 0 && r.timeOf("Hand Off") > 0.0);
  // Held from the bite, the lesson's pause passes as soon as its five seconds are over.
  ASSERT_GT(r.timeOf("pause Coroutine"), 0.0);
  EXPECT_NEAR(r.timeOf("HandTrue") - r.timeOf("pause Coroutine"), 5.0, 3.0 / 60.0);
  EXPECT_EQ(r.play()->ropebreaktime, 0.0f);
  // The untouched clock's minute is the time left.
  EXPECT_FLOAT_EQ(r.level().totaltime, 60.0f);

  ASSERT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 30));
  EXPECT_EQ(r.engine().activeScene()->name(), "LevelWin");
  EXPECT_EQ(bc::Prefs::getInt(Utility::POINTS), 1010);      // the first clear and one fish
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(2)), 1);
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 216);         // 60 s left of 90
  EXPECT_EQ(bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL), 1);
  bc::GameObject* result = r.engine().findObject("LevelComplete");
  ASSERT_NE(result, nullptr);
  LevelComplete* screen = result->getComponent<LevelComplete>();
  EXPECT_EQ(screen->coinText->text, "216");
  EXPECT_EQ(screen->points->text, "1010");
  EXPECT_TRUE(screen->leveltTextanimator->fired("Complete"));
}

TEST(PlayTutorial, TheFirstLevelsPullWaitsForTheReelOnceTheLessonAsksForIt) {
  PlayRunner r(1, "waitfor You are in Gameplay 10\n"
                  "click throwButton\n"
                  "waitfor pause Coroutine 40\n"
                  "wait 3\n"
                  "hold slider 0.2\n"
                  "wait 7\n");
  ASSERT_TRUE(r.untilLogged("pause Coroutine", 40));
  GamePlay& g = *r.play();
  TutorialController& lesson = *TutorialController::instance;
  const float pull = g.counterDistannceDummy;
  EXPECT_GT(pull, 0.3f);  // 31 steps rose on their own
  EXPECT_TRUE(lesson.hand->activeSelf());
  EXPECT_EQ(lesson.tutorialText->text, TutorialController::textAt(2));
  r.seconds(2.9);
  EXPECT_FLOAT_EQ(g.counterDistannceDummy, pull);
  EXPECT_FALSE(g.clock()->canStart);
  ASSERT_TRUE(r.until([&] { return lesson.isTouched; }, 2));
  r.seconds(0.1);
  EXPECT_EQ(lesson.counter, 2);
  EXPECT_EQ(lesson.tutorialText2->text, TutorialController::textAt(3));
  ASSERT_TRUE(r.untilLogged("HandTrue", 6));
  const float before = g.counterDistannceDummy;
  r.seconds(0.5);
  EXPECT_NE(g.counterDistannceDummy, before);  // held: the guided fight moves
  EXPECT_TRUE(lesson.arrowUp->activeSelf() || lesson.arrowDown->activeSelf());
}

TEST(PlayTutorial, TheSecondLevelsHintComesOnlyBeforeTaskZerosFirstFish) {
  PlayRunner r(2, "waitfor You are in Gameplay 10\n"
                  "click throwButton\n"
                  "waitfor Start Scene Change 30\n"
                  "wait 0.2\n"  // the reel is laid out on the frame after it shows
                  "slider slider 0.5\n"
                  "wait 6\n");
  ASSERT_TRUE(r.until([&] { return r.play() != nullptr; }, 10));
  ASSERT_TRUE(r.play()->secondTutorialController->activeSelf());
  ASSERT_TRUE(SecondLevelTutorialController::instance);
  EXPECT_FALSE(TutorialController::instance);
  ASSERT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 60));
  SecondLevelTutorialController& hint = *SecondLevelTutorialController::instance;
  // Touched once and let go: at the end of a sweep the hand and the text ask to hold the reel.
  EXPECT_TRUE(r.play()->slidercahnged);
  EXPECT_FALSE(hint.isTouched);
  EXPECT_TRUE(hint.hand->activeSelf());
  EXPECT_TRUE(hint.secondLevelTutorialText->gameObject().activeSelf());
  EXPECT_EQ(hint.secondLevelTutorialText->text, TutorialController::textAt(6));

  // With a fish of task 0 counted, the next play scene has no hint.
  r.level().allTask[0].collectedFish = 1;
  r.engine().loadScene(Utility::GAME_PLAY);
  r.seconds(0.2);
  ASSERT_NE(r.play(), nullptr);
  EXPECT_FALSE(r.play()->secondTutorialController->activeSelf());
  EXPECT_FALSE(SecondLevelTutorialController::instance);
}

}  // namespace
}  // namespace brine::playtest
