/*
 * Presents the outcome of a level and leads on from it. On start the stored level status picks the
 * winning or the losing branch; winning saves progress and runs two counters side by side. The
 * buttons select a level in the LevelController first and then request a faded scene change, so
 * the next scene finds its level already chosen.
 */
#include "progress/LevelComplete.h"

#include <cstdio>

#include "data/LevelController.h"
#include "data/Utility.h"
#include "play/SceneLoads.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "progress/LevelRewards.h"
#include "shell/AudioController.h"
#include "shell/FireBaseController.h"

namespace brine {
namespace {
void clickSound() {
  if (AudioController* audio = AudioController::instance.get()) audio->ButtonClickSound();
}
}  // namespace

void LevelComplete::start() {
  LevelController* lc = LevelController::instance.get();
  if (lc) lc->counterRopeTorn = 0;
  if (AudioController* audio = AudioController::instance.get()) {
    audio->SeaFxPlay(false);
    audio->RottorMovingSound(false);
  }
  const LevelObjective* L = lc ? &lc->currentlevelObjective : nullptr;
  if (L && L->levelstatus == Utility::TASK_COMPLETE) {
    if (bc::Animator* caption = leveltTextanimator.get()) caption->setTrigger("Complete");
    if (bc::GameObject* mark = assistedMark.get()) mark->setActive(lc->levelAssisted);
    // Progress only moves up: replaying level 3 with 7 stored leaves the 7.
    if (L->levelnumber >= bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL, 0))
      bc::Prefs::setInt(Utility::LAST_UNLOCKED_LEVEL, L->levelnumber);
    if (AudioController* audio = AudioController::instance.get()) audio->WinSoundPLay();
    startRoutine(CoinUpdate(), "CoinUpdate");
    startRoutine(PointsUpdate(), "PointsUpdate");
    if (L->levelnumber == 20)
      for (const auto& object : buttonToDeActivate)
        if (bc::GameObject* o = object.get()) o->setActive(false);
    return;
  }
  // Reached by any status other than complete, and also when there is no level controller.
  if (AudioController* audio = AudioController::instance.get()) audio->LooseSoundPlay();
  if (coinText) coinText->text = "00";
  if (points) points->text = "00";
  if (bc::Animator* caption = leveltTextanimator.get()) caption->setTrigger("Failed");
  if (bc::GameObject* next = CONTINUEBUTTON.get()) next->setActive(false);
}

// Counts one step per frame, so a target of 120 takes about 120 frames. The label is taken by
// value because the routine outlives its caller, and it is looked up again each step in case it is
// gone. A target of zero or less leaves the label untouched.
bc::Routine LevelComplete::CountUp(bc::Ref<bc::Text> label, int target, bool ticks) {
  co_await bc::nextFrame();
  float lastTick = -1.0f;
  for (int i = 0; i < target; ++i) {
    co_await bc::nextFrame();
    if (bc::Text* t = label.get()) {
      char text[16];
      int n = std::snprintf(text, sizeof text, "%d", i + 1);
      t->text.assign(text, static_cast<std::size_t>(n > 0 ? n : 0));
    }
    // A step a frame would be a buzz: a tick at most every kCoinTickSeconds, and one on the last.
    const float now = bc::Time::unscaledTime();
    // Unscaled time keeps the tick spacing independent of the time scale. The sound receives the
    // share counted so far, for example 0.2 at step 10 of 50.
    if (ticks && (now - lastTick >= kCoinTickSeconds || i + 1 == target)) {
      lastTick = now;
      if (AudioController* audio = AudioController::instance.get())
        audio->CoinTickSound(static_cast<float>(i + 1) / static_cast<float>(target));
    }
  }
}

// Not a coroutine itself: the target is worked out at the call, and CountUp's routine is returned.
// The allowance comes from the level's table entry, index 3 for level 4, and falls back to the
// working copy's own time when the number lies outside the table.
bc::Routine LevelComplete::CoinUpdate() {
  int target = 0;
  if (LevelController* lc = LevelController::instance.get()) {
    const LevelObjective& L = lc->currentlevelObjective;
    float allowance = L.totaltime;
    const int entry = L.levelnumber - 1;
    if (entry >= 0 && entry < static_cast<int>(lc->allLevelObjective.size()))
      allowance = lc->allLevelObjective[static_cast<std::size_t>(entry)].totaltime;
    target = levelCoinReward(allowance, L.totaltime);
  }
  return CountUp(coinText, target, true);
}

bc::Routine LevelComplete::PointsUpdate() {
  LevelController* lc = LevelController::instance.get();
  return CountUp(points, lc ? lc->pointsEarned : 0, false);
}

void LevelComplete::Replay() {
  LevelController* lc = LevelController::instance.get();
  if (!lc) return;
  lc->counterRopeTorn = 0;
  clickSound();
  // Copied before LevelButtonClicked, so the analytics call does not depend on what that does to
  // the current objective.
  const int n = lc->currentlevelObjective.levelnumber;
  lc->LevelButtonClicked(n);
  if (FireBaseController* analytics = FireBaseController::instance.get()) analytics->FireLevelLogEvent(n);
  loadSceneFaded(Utility::GAME_PLAY);
}

void LevelComplete::Lobby() {
  clickSound();
  loadSceneFaded(Utility::LEVEL_SELECTION);
}

void LevelComplete::Continue() {
  clickSound();
  LevelController* lc = LevelController::instance.get();
  if (!lc) return;
  const int n = lc->currentlevelObjective.levelnumber;
  lc->LevelButtonClicked(n + 1);
  // After level 3 this selects level 4 and opens the objective screen; after level 20 it selects
  // 21 and goes straight into play.
  loadSceneFaded(n == 20 ? Utility::GAME_PLAY : Utility::OBJECTIVE);
}

}  // namespace brine
