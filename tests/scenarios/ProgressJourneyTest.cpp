// A new player's first level, from the main menu to the next level's objective screen, and the
// progress it leaves behind when the game is started again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameRun.h"
#include "data/LevelController.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "play/GamePlay.h"
#include "progress/Level.h"
#include "progress/LevelSelection.h"
#include "progress/ObjectiveController.h"
#include "progress/StoreUi.h"

namespace brine::progresstest {
namespace {

// Plays the game through its own runtime and checks what reaches the store. The first test opens
// two runs on one data folder: the first plays level one by script and takes a Progress snapshot,
// and the second only starts the game and must read an equal one. stored() takes both snapshots
// while their run is still open. The second test has no script: it ticks the runtime by hand so
// that it can call the scene's methods between frames and look at the run before and after the
// store is opened over it.
struct Progress {
  int coins = 0, points = 0, levelTwo = 0, lastFinished = 0, oldRod = 0, chum = 0, fishingRod = 0;
  // Compares every member, so one EXPECT_EQ covers the whole snapshot. A new field joins the
  // comparison by itself, but it stays at its default on both sides until stored() fills it.
  bool operator==(const Progress&) const = default;
};

// GoogleTest finds this operator by the type's namespace and prints both snapshots with it when
// they differ; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Progress& p) {
  return os << "coins " << p.coins << ", points " << p.points << ", level 2 key " << p.levelTwo << ", last finished "
            << p.lastFinished << ", fishingRod1 " << p.oldRod << ", Biat2 " << p.chum << ", fishingRod2 " << p.fishingRod;
}

Progress stored() {
  // Filled by position, in the order the fields are declared. All are ints, so two swapped lines
  // would still compile and put a value under the wrong name.
  return {bc::Prefs::getInt(Utility::COIN),
          bc::Prefs::getInt(Utility::POINTS),
          bc::Prefs::getInt(Utility::levelKey(2)),
          bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL),
          bc::Prefs::getInt(Utility::rodKey(FishingRod::OLD_FISHING_ROD)),
          bc::Prefs::getInt(Utility::baitKey(BiatType::CHUM)),
          bc::Prefs::getInt(Utility::rodKey(FishingRod::FISHING_ROD))};
}

TEST(ProgressJourney, FirstLevelFromTheMenuAndBackAfterARestart) {
  // Declared before both runs and outside their blocks, so the folder object outlives them and the
  // second run finds what the first one saved.
  const testing::TempFolder folder("journey");
  const std::string dataDir = folder.path();
  Progress afterFirstRun;
  {
    testing::GameRun run(dataDir);
    // Each scene change is waited for before the next click, because a button can only be clicked
    // once its scene is there. An exit code of 0 means the whole script went through; otherwise
    // the script's own error is printed.
    ASSERT_EQ(run.play("waitfor Scene loaded: MainMenu 10\n"
                       "click Play\n"
                       "waitfor Scene loaded: LevelSelection 10\n"
                       "click 1\n"
                       "click continueButton\n"
                       "waitfor Scene loaded: Objective 10\n"
                       "wait 0.5\n"
                       // Level 1 is fished with the old rod (free) and chum (20 coins).
                       "click fishingRodBase/buyButton\n"
                       "click listBiat0/buyButton\n"
                       "click continueButton\n"
                       "waitfor Scene loaded: GamePlay 10\n"
                       "autoreel on\n"
                       "click throwButton\n"
                       "waitfor set active particle Sysytem 240\n"
                       "click Continue\n"
                       "waitfor Scene loaded: LevelWin 10\n"
                       "wait 5\n"
                       "click CONTINUEBUTTON\n"
                       "waitfor Scene loaded: Objective 10\n"
                       "wait 1.5\n"
                       // Level 2 asks for the fishing rod: buy it in the store and come back.
                       "click Shop\n"
                       "waitfor Scene loaded: Shop 10\n"
                       "click rod2/buyButton\n"
                       "click Back\n"
                       "waitfor Scene loaded: Objective 10\n"
                       "wait 1.5\n"
                       "quit\n"),
              0)
        << run.runtime->script().error();

    EXPECT_TRUE(bc::Log::contains("Continue 1st"));
    EXPECT_TRUE(bc::Log::contains("Continue 2nd"));
    // Level 2's objective screen: its rod (75 coins) and its second bait are still to buy.
    ObjectiveController* screen = ObjectiveController::instance.get();
    // Asserted, not expected: the lines below go through this pointer.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelNo->text, "LEVEL2");
    // The trailing space is part of the label and of the exact comparison.
    EXPECT_EQ(screen->totaltime->text, "2:00MIN ");
    EXPECT_EQ(bc::Prefs::getString(Utility::LAST_STATE), "Objective");
    EXPECT_TRUE(screen->fishingRodBase->child(2)->activeSelf());  // the rod bought in the store
    // The rod alone is not enough: with one bait still to buy, the way on stays hidden.
    EXPECT_FALSE(screen->continueButton->activeSelf());
    EXPECT_TRUE(screen->objectiveFishImage[1]->child(3)->activeSelf());  // the crickets are still missing

    // Taken after the rod is bought and before the run closes, so it holds the purchases as well
    // as the level's reward.
    afterFirstRun = stored();
    EXPECT_EQ(afterFirstRun.levelTwo, 1);
    // Finishing level 1 sets level 2's own key, while this key holds 1, the level that was
    // finished, and not 2.
    EXPECT_EQ(afterFirstRun.lastFinished, 1);
    EXPECT_EQ(afterFirstRun.oldRod, 1);
    EXPECT_EQ(afterFirstRun.chum, 1);
    EXPECT_EQ(afterFirstRun.fishingRod, 1);
    EXPECT_EQ(afterFirstRun.points, 1010);  // the first clear and one fish
    // 400 to start, 20 for the chum, 150 to 250 for the level and 75 for the rod.
    EXPECT_GE(afterFirstRun.coins, 400 - 20 + 150 - 75);
    // With the check above, the balance must lie from 455 to 555: 400 - 20 + 150 - 75 = 455 and
    // 400 - 20 + 250 - 75 = 555.
    EXPECT_LE(afterFirstRun.coins, 400 - 20 + 250 - 75);
    EXPECT_EQ(screen->totalCoinText->text, std::to_string(afterFirstRun.coins));
    run.close();
  }
  {
    // Same folder, and this script buys and plays nothing, so a difference in the snapshot can
    // only come from closing and starting again.
    testing::GameRun again(dataDir);
    ASSERT_EQ(again.play("waitfor Scene loaded: MainMenu 10\n"
                         "click Play\n"
                         "waitfor Scene loaded: LevelSelection 10\n"
                         "wait 1\n"
                         "quit\n"),
              0)
        << again.runtime->script().error();
    EXPECT_EQ(stored(), afterFirstRun);
    ASSERT_TRUE(LevelController::instance);
    EXPECT_EQ(LevelController::instance->Points(), afterFirstRun.points);
    LevelSelection* selection = LevelSelection::instance.get();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->score->text, std::to_string(afterFirstRun.points));
    // The buttons count from zero: index 1 is level 2, opened by the first run, and index 2 is
    // level 3, still locked.
    EXPECT_TRUE(selection->levelbuttons[1]->getComponent<Level>()->isUnlocked);
    EXPECT_FALSE(selection->levelbuttons[2]->getComponent<Level>()->isUnlocked);
    // Opened at the player's progress, the strip has come to rest on whole cards, the next
    // level among them.
    const bc::UiRectF view = selection->viewportParent->gameObject().getComponent<bc::UiRect>()->rect;
    const bc::UiRectF next = selection->levelbuttons[1]->getComponent<bc::UiRect>()->rect;
    // Together with the next check this asks for the whole card inside the view, left edge and
    // right edge; a card cut by either side fails.
    EXPECT_GE(next.x, view.x);
    EXPECT_LE(next.x + next.w, view.x + view.w);
    // The content moves left as the strip scrolls, so its x is negated to give a positive
    // distance.
    const float scrolled = -selection->viewportParent->content->transform().localPosition().x;
    // At rest the distance is a multiple of 210: 420.3 leaves 0.3 and passes, 315 leaves 105 and
    // fails.
    EXPECT_NEAR(std::fmod(scrolled, 210.0f), 0.0f, 0.5f) << "scrolled " << scrolled;
  }
}

// The store added over a fishing run and closed again leaves the run as it was.
TEST(ProgressJourney, StoreOverThePlaySceneReturnsToTheSameRun) {
  testing::GameRun run;
  run.options.startLevel = 3;
  // Built after startLevel is set, since the runtime is given the options here.
  run.runtime = std::make_unique<bc::Runtime>(run.options);
  ASSERT_TRUE(run.runtime->init(brine::installGame));
  // Ticks at 60 frames to the second until done() holds or the time is up: 15 seconds allow 900
  // ticks. The condition is asked before each tick and once more at the end, so success on the
  // very last tick still counts.
  const auto tickUntil = [&](const auto& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) run.runtime->tick();
    return done();
  };
  ASSERT_TRUE(tickUntil([] { return static_cast<bool>(GamePlay::instance); }, 15.0f));
  // A condition that never holds makes this a plain wait of 60 ticks; its false result is meant to
  // be ignored.
  tickUntil([] { return false; }, 1.0f);
  bc::Ref<GamePlay> play = GamePlay::instance;
  play->StartFishing();
  tickUntil([] { return false; }, 2.0f);
  ASSERT_TRUE(play->startfishing);
  // The task number and the fish are noted before the store opens, to be compared once it has
  // closed.
  const int task = play->taskno;
  bc::Ref<bc::GameObject> fish = play->fishObject;
  EXPECT_EQ(bc::Prefs::getString(Utility::LAST_STATE), "GamePlay");

  play->OpenShopPage();
  // The store is waited for, not expected at once; the same goes for its closing below.
  ASSERT_TRUE(tickUntil([] { return static_cast<bool>(StoreUi::instance); }, 2.0f));
  tickUntil([] { return false; }, 0.5f);
  EXPECT_TRUE(StoreUi::instance->bg->activeSelf());
  StoreUi::instance->Back();
  ASSERT_TRUE(tickUntil([] { return !StoreUi::instance; }, 2.0f));
  tickUntil([] { return false; }, 0.5f);

  bc::Engine& engine = run.runtime->engine();
  EXPECT_EQ(engine.findScene("Shop"), nullptr);
  EXPECT_NE(engine.findScene("GamePlay"), nullptr);
  EXPECT_TRUE(play);
  // The same object as before the store opened, so the run was kept and not replaced by a newly
  // loaded scene.
  EXPECT_EQ(GamePlay::instance.get(), play.get());
  EXPECT_TRUE(play->startfishing);
  EXPECT_EQ(play->taskno, task);
  // Only presence is compared: a fish on both sides or on neither.
  EXPECT_EQ(static_cast<bool>(fish), static_cast<bool>(play->fishObject));
  run.close();
}

}  // namespace
}  // namespace brine::progresstest
