// A fight left in the bad band until the line tears: the first break and continuing, the third
// break and the stronger line bought, then offered again with too few coins, and a replay that
// starts the level afresh.
#include <gtest/gtest.h>

#include "data/Utility.h"
#include "play/HAndPositionInHAndel.h"
#include "play/PlayRunner.h"
#include "platform/core/Prefs.h"

namespace brine::playtest {
namespace {

// One cast, the reel held at the bottom until the line tears, and the reel let go.
const char* kTearTheLine =
    "click throwButton\n"
    "waitfor Start Scene Change 30\n"
    "wait 0.2\n"
    "hold slider 0\n"
    "wait 3\n"
    "release slider\n";

TEST(PlayLineBreak, BreaksContinueTheStrongerLineAndReplay) {
  const std::string script = std::string("waitfor You are in Gameplay 10\n") + kTearTheLine +
                             "click TornedUIContinue\n"
                             "waitfor You are in Gameplay 10\n" + kTearTheLine +
                             "click MakeStrongRodContinue\n"
                             "waitfor ....... 10\n" + kTearTheLine +
                             "click MakeStrongRodContinue\n"
                             "waitfor Show new Panel 5\n"
                             "click notenoughCoin/TornedUIReplay\n"
                             "waitfor Scene loaded: GamePlay 10\n"
                             "wait 0.5\n";
  PlayRunner r(4, script, [](bc::KeyValueStore& store) { store.setInt(Utility::COIN, 100); });
  ASSERT_TRUE(r.started);
  const LevelObjective table = [&] {
    r.until([&] { return r.play() != nullptr; }, 10);
    return r.controller().allLevelObjective[3];
  }();
  // Each play scene tears its line after a third of a second of strain, to keep the test short.
  bc::Ref<GamePlay> scene;
  auto nextScene = [&] {
    EXPECT_TRUE(r.until([&] { return r.play() && r.play() != scene.get(); }, 30));
    scene = r.play();
    if (scene) scene->ropetornpredefinedTime = 0.3f;
  };
  auto tear = [&] { return r.until([&] { return scene && scene->fishingDone; }, 30); };

  // First break: the plain panel; the fish already counted and the time left carry on.
  nextScene();
  ASSERT_TRUE(tear());
  EXPECT_EQ(r.controller().counterRopeTorn, 1);
  EXPECT_TRUE(r.shown(scene->TornPanel));
  EXPECT_FALSE(r.shown(scene->BuyNewfishinggRodPanel));
  EXPECT_TRUE(scene->bfishCaught);
  EXPECT_FALSE(scene->clock()->canStart);
  r.level().allTask[0].collectedFish = 1;
  r.seconds(1.1);
  EXPECT_FALSE(scene->fishfound);
  EXPECT_FALSE(scene->slider->interactable);
  const float leftAtBreak = scene->clock()->timeLeft;

  nextScene();  // continued directly, without the loader's fade
  EXPECT_TRUE(r.controller().IsContinue);
  EXPECT_FLOAT_EQ(r.level().totaltime, leftAtBreak);
  EXPECT_EQ(r.level().allTask[0].collectedFish, 1);
  EXPECT_EQ(r.level().allTask[1].collectedFish, 0);
  r.controller().counterRopeTorn = 2;  // make this the third break in a row
  ASSERT_TRUE(tear());
  EXPECT_FALSE(r.controller().IsContinue);  // cleared at the bite
  EXPECT_EQ(r.controller().counterRopeTorn, 0);
  EXPECT_TRUE(r.shown(scene->BuyNewfishinggRodPanel));
  EXPECT_FALSE(r.shown(scene->TornPanel));
  EXPECT_EQ(scene->BuyNewfishinggRodPanel->child(5)->getComponent<bc::Text>()->text, "BUY BETTER FISHING LINE FOR 50 COINS!!");

  // Bought with enough coins: easier fight, longer tear time, and the rod glows in the next scene.
  nextScene();
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 50);
  EXPECT_FLOAT_EQ(r.level().difficulty, table.difficulty - 0.5f);
  EXPECT_FLOAT_EQ(r.level().torn_Time, table.torn_Time + 1.0f);
  EXPECT_FLOAT_EQ(scene->difficulty, (table.difficulty - 0.5f) * 0.01f);
  ASSERT_TRUE(r.until([&] { return r.timeOf(".......") >= 0.0; }, 2));
  EXPECT_FALSE(r.controller().IsBoughtStrong);
  ASSERT_TRUE(HAndPositionInHAndel::instance);
  r.seconds(1.0);
  EXPECT_GT(HAndPositionInHAndel::instance->time, 0.5f);
  EXPECT_NE(HAndPositionInHAndel::instance->fishingRodMat->getColor("_EmissionColor"), glm::vec4(0.0f));

  // Offered again with too few coins: nothing changes but the panels.
  bc::Prefs::setInt(Utility::COIN, 10);
  r.controller().counterRopeTorn = 2;
  const LevelObjective beforeOffer = r.level();
  ASSERT_TRUE(tear());
  ASSERT_TRUE(r.untilLogged("Show new Panel", 20));
  EXPECT_FALSE(r.shown(scene->BuyNewfishinggRodPanel));
  EXPECT_TRUE(r.shown(scene->notenoughCoin));
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 10);
  EXPECT_FLOAT_EQ(r.level().difficulty, beforeOffer.difficulty);
  EXPECT_FALSE(r.controller().IsBoughtStrong);

  // Replay: a fresh copy of the level, through the loader.
  nextScene();
  EXPECT_EQ(r.controller().counterRopeTorn, 0);
  EXPECT_EQ(r.level().allTask[0].collectedFish, 0);
  EXPECT_FLOAT_EQ(r.level().totaltime, table.totaltime);
  EXPECT_FLOAT_EQ(r.level().difficulty, table.difficulty);
  EXPECT_FLOAT_EQ(r.level().torn_Time, table.torn_Time);
  EXPECT_TRUE(r.until([&] { return r.run.runtime->script().finished(); }, 10));
}

}  // namespace
}  // namespace brine::playtest
