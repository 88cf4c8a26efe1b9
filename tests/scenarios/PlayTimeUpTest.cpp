// The level clock running out: the game freezes and offers a minute; bought with enough coins it
// starts the clock at a minute again; with too few coins only the panels change; giving up fails
// the level to the result screen.
#include <gtest/gtest.h>

#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/core/Prefs.h"
#include "progress/LevelComplete.h"

namespace brine::playtest {
namespace {

TEST(PlayTimeUp, FreezeBuyAMinuteTooFewCoinsAndFail) {
  PlayRunner r(2,
               "waitfor You are in Gameplay 10\n"
               "wait 0.5\n"
               "click throwButton\n"
               "waitfor GameOver 30\n"
               "click BuyOneMinute\n"
               "waitfor GameOver 90\n"
               "click BuyOneMinute\n"
               "waitfor Show new Panel 5\n"
               "click notenoughCoin1/LevelFailed\n"
               "waitfor Scene loaded: LevelWin 10\n"
               "wait 0.5\n",
               [](bc::KeyValueStore& store) { store.setInt(Utility::COIN, 60); });
  ASSERT_TRUE(r.until([&] { return r.play() != nullptr; }, 10));
  r.level().totaltime = 4.0f;  // a short allowance, so time runs out during the cast
  bc::Ref<GamePlay> play = r.play();
  ASSERT_TRUE(r.untilLogged("GameOver", 20));
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 0.0f);
  EXPECT_TRUE(r.shown(play->buyOneMinutePanel));
  EXPECT_EQ(play->buyOneMinutePanel->child(5)->getComponent<bc::Text>()->text, "BUY 1 MINUTE EXTRA TIME FOR 50 COINS!!");
  EXPECT_FALSE(r.shown(play->fishPointer));
  EXPECT_EQ(play->timeUi->child(1)->getComponent<bc::Text>()->text, "00:00");
  // Frozen: game time stands still until the minute is bought, some frames later.
  const double frozenAt = r.now();
  const long framesAt = r.run.runtime->framesRun();
  ASSERT_TRUE(r.until([&] { return !r.shown(play->buyOneMinutePanel); }, 20));
  EXPECT_GT(r.run.runtime->framesRun(), framesAt + 1);
  EXPECT_LT(r.now() - frozenAt, 1.5 / 60.0);

  // Bought: the clock starts again at one minute.
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 10);
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
  EXPECT_TRUE(play->clock()->canStart);
  EXPECT_NEAR(play->clock()->timeLeft, 60.0f, 0.05f);
  EXPECT_TRUE(r.shown(play->fishPointer));
  play->clock()->timeLeft = 1.0f;

  // Too few coins the second time: the time-up offer gives way to the not-enough-coins panel.
  ASSERT_TRUE(r.untilLogged("Show new Panel", 30));
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 0.0f);
  EXPECT_FALSE(r.shown(play->buyOneMinutePanel));
  EXPECT_TRUE(r.shown(play->notenoughCoin1));
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 10);

  // Giving up: a failed level on the result screen, the coins as they were.
  ASSERT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 30));
  EXPECT_EQ(r.level().levelstatus, Utility::FAILED);
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 10);
  EXPECT_EQ(r.engine().activeScene()->name(), "LevelWin");
  bc::GameObject* result = r.engine().findObject("LevelComplete");
  ASSERT_NE(result, nullptr);
  LevelComplete* screen = result->getComponent<LevelComplete>();
  EXPECT_EQ(screen->coinText->text, "00");
  EXPECT_FALSE(screen->CONTINUEBUTTON->activeSelf());
  EXPECT_TRUE(screen->leveltTextanimator->fired("Failed"));
}

}  // namespace
}  // namespace brine::playtest
