// The level result screen: what it records on entry, the count-ups and the three ways on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenes/LevelWinScene.h"
#include "data/Utility.h"
#include "play/PlayWorld.h"
#include "platform/core/Prefs.h"
#include "platform/audio/AudioSystem.h"
#include "progress/LevelComplete.h"
#include "shell/AudioController.h"
#include "support/RecordingAudioBackend.h"

namespace brine::playtest {
namespace {

// Loads the real result scene for a level that has just ended, with the outcome written straight
// into the controller instead of being played out. The outcome is set after LevelButtonClicked,
// which fills the current objective, and before the load, because the screen reads it on entry.
struct Result {
  PlayWorld world{true};
  LevelComplete* screen = nullptr;

  // Level `n` ended with `status`, `left` seconds on the clock.
  Result(int n, std::string_view status, float left, int pointsEarned = 0, int storedLastLevel = 0) {
    bc::Prefs::setInt(Utility::LAST_UNLOCKED_LEVEL, storedLastLevel);
    world.engine.registerScene("LevelWin", buildLevelWinScene);
    for (const char* name : {"GamePlay", "Objective", "LevelSelection"})
      world.engine.registerScene(name, [](bc::Scene&) { bc::GameObject::create("Next"); });
    world.controller->LevelButtonClicked(n);
    world.controller->currentlevelObjective.levelstatus = status;
    world.controller->currentlevelObjective.totaltime = left;
    world.controller->pointsEarned = pointsEarned;
    // Not zero, so that a test can see the screen clear it on entry.
    world.controller->counterRopeTorn = 2;
    world.engine.loadScene("LevelWin");
    world.frames(1);  // the frame the scene comes in; its start runs here
    bc::GameObject* o = world.engine.findObject("LevelComplete");
    screen = o ? o->getComponent<LevelComplete>() : nullptr;
  }
};

// The count-up is checked by frame: the first frame after entry shows 0 and each later one adds 1,
// so frame 61 shows 60 and frame 201 shows 200. Coins and points run side by side, each ending at
// its own total, and the 30 extra frames show that the coins do not run past theirs.
TEST(LevelComplete, AWonLevelRecordsProgressAndCountsTheRewardsUp) {
  Result r(7, Utility::TASK_COMPLETE, 100.0f, 60);  // 100 s of 200: 200 coins
  ASSERT_NE(r.screen, nullptr);
  EXPECT_EQ(r.world.controller->counterRopeTorn, 0);
  EXPECT_TRUE(r.screen->leveltTextanimator->fired("Complete"));
  EXPECT_EQ(bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL), 7);
  EXPECT_TRUE(r.screen->CONTINUEBUTTON->activeSelf());
  r.world.frames(1);
  EXPECT_EQ(r.screen->coinText->text, "0");
  r.world.frames(1);  // the second frame after entry
  EXPECT_EQ(r.screen->coinText->text, "1");
  EXPECT_EQ(r.screen->points->text, "1");
  r.world.frames(59);
  EXPECT_EQ(r.screen->points->text, "60");
  r.world.frames(139);
  EXPECT_EQ(r.screen->coinText->text, "199");
  r.world.frames(1);  // the 201st
  EXPECT_EQ(r.screen->coinText->text, "200");
  r.world.frames(30);
  EXPECT_EQ(r.screen->coinText->text, "200");
  EXPECT_TRUE(r.screen->buttonToDeActivate[0]->activeSelf());
}

// The coins tick as they count, spaced out rather than a buzz of one a frame, with a last tick on
// the final figure; the points count silently beside them.
TEST(LevelComplete, TheCoinCountUpTicksAsItGoes) {
  // Built by hand rather than through Result, because the audio system and the controller with its
  // source have to exist before the scene loads. The audio system is declared after the world
  // whose engine it uses, so it is destroyed first.
  PlayWorld world{true};
  bc::AudioSystem audio{world.engine, std::make_unique<testing::RecordingAudioBackend>()};
  auto& heard = static_cast<testing::RecordingAudioBackend&>(audio.backend());
  // PlayWorld does not reset this static instance, so the test clears it here and again at its
  // end.
  AudioController::instance.reset();
  AudioController* controller =
      bc::GameObject::create("AudioController", world.engine.persistentScene())->addComponent<AudioController>();
  controller->uiFx = controller->gameObject().addComponent<bc::AudioSource>();
  world.engine.registerScene("LevelWin", buildLevelWinScene);
  world.controller->LevelButtonClicked(7);
  world.controller->currentlevelObjective.levelstatus = Utility::TASK_COMPLETE;
  world.controller->currentlevelObjective.totaltime = 100.0f;  // 200 coins
  world.controller->pointsEarned = 500;
  world.engine.loadScene("LevelWin");
  // Counts the coin ticks played so far, passing over plays without a clip and any other sound.
  const auto ticks = [&] {
    int n = 0;
    for (const auto& p : heard.plays) n += p.clip && p.clip->name() == "CoinTick";
    return n;
  };
  world.frames(1);
  bc::GameObject* object = world.engine.findObject("LevelComplete");
  ASSERT_NE(object, nullptr);
  LevelComplete* screen = object->getComponent<LevelComplete>();
  world.frames(1);
  int last = 0;
  // The frame before the loop shows 0, so these 200 frames bring the coins exactly to 200. The
  // pitch is looked at only when a new tick has sounded, and may not drop below 1.
  for (int frame = 0; frame < 200; ++frame) {
    world.frames(1);
    if (ticks() > last) {
      last = ticks();
      EXPECT_GE(controller->uiFx->pitch(), 1.0f);
    }
  }
  EXPECT_EQ(screen->coinText->text, "200");
  // 200 steps over 3.3 s at a tick each 4 frames (the first of them at most 0.055 s apart).
  EXPECT_NEAR(ticks(), 200 / 4 + 1, 2);
  EXPECT_FLOAT_EQ(controller->uiFx->pitch(), 1.25f);  // the last tick, at the top of the count
  world.frames(120);  // the points count on to 500 without a sound
  EXPECT_EQ(ticks(), last);
  AudioController::instance.reset();
}

TEST(LevelComplete, TheHighestFinishedLevelIsNeverLowered) {
  struct Row {
    int stored, level, after;
  };
  // The three rows are a level above the stored one, which raises it from 5 to 7, a replay of
  // level 3 that must leave 7 alone, and the same level again.
  for (const Row& row : {Row{5, 7, 7}, Row{7, 3, 7}, Row{7, 7, 7}}) {
    Result r(row.level, Utility::TASK_COMPLETE, 10.0f, 0, row.stored);
    EXPECT_EQ(bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL), row.after) << row.stored << " then " << row.level;
  }
}

TEST(LevelComplete, AFailedLevelShowsNothingEarnedAndNoContinue) {
  // 70 points are handed over so that the screen has something to hold back. The labels must still
  // read "00" after two seconds; a running count would have written "0" first. The stored level
  // stays 4 although level 5 was played.
  Result r(5, Utility::FAILED, 0.0f, 70, 4);
  r.world.frames(120);
  EXPECT_EQ(r.screen->coinText->text, "00");
  EXPECT_EQ(r.screen->points->text, "00");
  EXPECT_TRUE(r.screen->leveltTextanimator->fired("Failed"));
  EXPECT_FALSE(r.screen->CONTINUEBUTTON->activeSelf());
  EXPECT_EQ(bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL), 4);
}

// Level 20 is the last. Continue still moves the controller on to number 21, but goes straight to
// the play scene, where an earlier level would open the next objective.
TEST(LevelComplete, AfterTheLastLevelItsButtonsGoAndContinuePlaysTheTeaser) {
  Result r(20, Utility::TASK_COMPLETE, 100.0f);
  EXPECT_FALSE(r.screen->buttonToDeActivate[0]->activeSelf());
  r.screen->Continue();
  EXPECT_EQ(r.world.controller->currentlevelObjective.levelnumber, 21);
  r.world.frames(1);
  EXPECT_EQ(r.world.engine.activeScene()->name(), "GamePlay");
}

TEST(LevelComplete, ReplayStartsTheLevelAfreshAndContinueOpensTheNextObjective) {
  Result r(6, Utility::TASK_COMPLETE, 12.0f);
  // The fish count, the 12 seconds left and the torn rope count are leftovers that Replay has to
  // clear. The rope count is set again here because entering the screen already zeroed it.
  r.world.controller->currentlevelObjective.allTask[0].collectedFish = 2;
  r.world.controller->counterRopeTorn = 2;
  r.screen->Replay();
  const LevelObjective& fresh = r.world.controller->currentlevelObjective;
  EXPECT_EQ(r.world.controller->counterRopeTorn, 0);
  EXPECT_EQ(fresh.allTask[0].collectedFish, 0);
  // Index 5 of the table is level 6: the full allowance is back in place of the 12 seconds.
  EXPECT_FLOAT_EQ(fresh.totaltime, r.world.controller->allLevelObjective[5].totaltime);
  EXPECT_TRUE(fresh.levelstatus.empty());
  // A scene change asked for by a button takes effect on the next frame, so each check of the
  // active scene ticks once first.
  r.world.frames(1);
  EXPECT_EQ(r.world.engine.activeScene()->name(), "GamePlay");

  // Each way on leaves the screen, so each gets a Result of its own. Building one resets the
  // static instances, so the checks below go through the new world and no longer touch the earlier
  // one.
  Result next(6, Utility::TASK_COMPLETE, 12.0f);
  next.screen->Continue();
  EXPECT_EQ(next.world.controller->currentlevelObjective.levelnumber, 7);
  next.world.frames(1);
  EXPECT_EQ(next.world.engine.activeScene()->name(), "Objective");

  Result lobby(6, Utility::TASK_COMPLETE, 12.0f);
  lobby.screen->Lobby();
  lobby.world.frames(1);
  EXPECT_EQ(lobby.world.engine.activeScene()->name(), "LevelSelection");
}

}  // namespace
}  // namespace brine::playtest
