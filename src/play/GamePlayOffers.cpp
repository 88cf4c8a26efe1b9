// The line break and what follows it (replay, continue, the stronger line every third break),
// and the level clock's time up (one more minute for coins, or the level failed).
#include <string>

#include "data/LevelController.h"
#include "data/StoredCounters.h"
#include "data/Utility.h"
#include "play/GamePlay.h"
#include "play/LineLinks.h"
#include "play/PlayRules.h"
#include "play/SceneLoads.h"
#include "play/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "shell/AudioController.h"
#include "shell/FireBaseController.h"

namespace brine {
namespace {
// The label is the panel's sixth child (index 5). If the panel, that child or its Text is absent,
// the old wording stays, so reordering the panel's children changes which label gets written.
void setOfferLabel(bc::GameObject* panel, const std::string& text) {
  if (!panel) return;
  if (bc::GameObject* offer = panel->child(5))
    if (auto* label = offer->getComponent<bc::Text>()) label->text = text;
}

void clickSound() {
  if (AudioController* audio = AudioController::instance.get()) audio->ButtonClickSound();
}

void reportLevel(int levelNumber) {
  if (FireBaseController* analytics = FireBaseController::instance.get()) analytics->FireLevelLogEvent(levelNumber);
}
}  // namespace

// Ends the fight in two stages. Everything before the wait happens at once: a panel goes up, the
// clock stops and the flags mark the fight as over. One second later the whole line is swapped for
// the torn one and the reel is locked.
bc::Routine GamePlay::RopeBreak() {
  LevelController* lc = LevelController::instance.get();
  const LevelObjective* L = level();
  // A practice line is not one of the level's breaks in a row: counted, the count could pass
  // three at the pond and the offer would never come again.
  const bool practice = L && L->practice;
  // Breaks one and two show the torn panel. With the counter at 2, the increment gives 3, so the
  // offer shows and the counter returns to 0, making the next break number one again. Practice
  // yields 0 and a missing controller yields 1, and both lead to the torn panel.
  const int breaks = practice ? 0 : lc ? ++lc->counterRopeTorn : 1;
  if (breaks == 3) {
    if (lc) lc->counterRopeTorn = 0;
    setOfferLabel(BuyNewfishinggRodPanel.get(),
                  "BUY BETTER FISHING LINE FOR " + std::to_string(strongerFishingLineCoinAmount) + " COINS!!");
    setShown(BuyNewfishinggRodPanel, true);
  } else {
    setShown(TornPanel, true);
  }
  if (pointerText) pointerText->gameObject().setActive(false);
  setWandering(ropeEnd.get(), false);
  // Set for a lost fish too: the flag means the fight has ended. The captions and the rumble tell
  // a break from a landing by also asking fight.landed(), so a break must leave that false.
  bfishCaught = true;
  if (catchBar) catchBar->gameObject().setActive(false);
  if (Timer* levelClock = clock()) levelClock->StopTimer();
  fishingDone = true;
  if (bc::Animator* rod = fishingRodPoleAnimator.get()) rod->setEnabled(true);
  setShown(fishPointer, false);
  if (bc::Animator* rod = fishingRodPoleAnimator.get()) rod->setTrigger("FishingComplete");
  if (healthCounterText) healthCounterText->gameObject().setActive(false);
  co_await bc::waitSeconds(1.0f);

  setRendererOn(rope.get(), false);
  setRendererOn(ropeAfterTorn.get(), true);
  for (const auto& segment : fishingRodUp) setBodyGravity(segment.get(), false);
  stopRoutine("SecondStep");
  // A reel that is not interactable counts as unusable for the one-button and tap-to-grab options,
  // which then let go of it if they were holding it.
  if (bc::GameObject* reel = userslider.get())
    if (auto* s = reel->getComponent<bc::Slider>()) s->interactable = false;
  fishfound = false;
  if (AudioController* audio = AudioController::instance.get()) audio->backGroundMusicPlay(0);
}

// Starts the level afresh: the break count returns to zero and the level is chosen again through
// the controller before the scene loads. A practice line leaves early, so it neither touches the
// count nor reports a level.
void GamePlay::TornedUIReplay() {
  LevelController* lc = LevelController::instance.get();
  const LevelObjective* L = level();
  const int levelNumber = L ? L->levelnumber : 0;
  clickSound();
  if (L && L->practice) {
    loadSceneFaded(Utility::GAME_PLAY);  // the same practice fish again; the level's count stays
    return;
  }
  if (lc) lc->counterRopeTorn = 0;
  if (lc) lc->LevelButtonClicked(levelNumber);
  reportLevel(levelNumber);
  loadSceneFaded(Utility::GAME_PLAY);
}

// Carries on with the same attempt. The time left is written into the working copy before the
// scene loads, because the clock belongs to the scene being left. The break count is not reset
// here, so breaks across continues add up to the offer on the third.
void GamePlay::TornedUIContinue() {
  if (LevelController* lc = LevelController::instance.get()) lc->IsContinue = true;
  clickSound();
  if (Timer* levelClock = clock())
    if (LevelObjective* L = level()) L->totaltime = levelClock->timeLeft;
  loadSceneDirect(Utility::GAME_PLAY);
}

// Payment comes first: when the coins do not suffice, only the panels change and the line stays as
// it was.
void GamePlay::MakeStrongRodContinue() {
  if (!spendStoredCoins(strongerFishingLineCoinAmount)) {
    bc::logLine("Show new Panel");
    setShown(BuyNewfishinggRodPanel, false);
    setShown(notenoughCoin, true);
    return;
  }
  if (LevelController* lc = LevelController::instance.get()) {
    // HAndPositionInHAndel::start() reads this flag and clears it, which sets off the rod's glow
    // once after the reload.
    lc->IsBoughtStrong = true;
    // The cut adds up over purchases, so two of them leave twice valueOfDecreaseDifficulty here.
    // The working copy is eased separately below, and both must be done before TornedUIContinue()
    // loads the scene.
    lc->strongerLineCut += valueOfDecreaseDifficulty;
  }
  if (LevelObjective* L = level()) applyStrongerLine(*L, valueOfDecreaseDifficulty);
  setShown(BuyNewfishinggRodPanel, false);
  TornedUIContinue();
}

// Without enough coins the time scale and the clock are left untouched, and only the panels swap.
// Once paid, the time scale is put back to 1 before the clock starts again with 60.
void GamePlay::BuyOneMinute() {
  if (!spendStoredCoins(oneMinuteExtraTimeCoinAmount)) {
    bc::logLine("Show new Panel");
    setShown(buyOneMinutePanel, false);
    setShown(notenoughCoin1, true);
    return;
  }
  setShown(buyOneMinutePanel, false);
  bc::Time::setTimeScale(1.0f);
  if (Timer* levelClock = clock()) levelClock->StartTimer(60.0f);
  setShown(fishPointer, true);
}

void GamePlay::LevelFailed() {
  // Nothing counts for a failed level: a landing still under way goes no further.
  stopRoutine("FishCaught");
  if (LevelObjective* L = level()) L->levelstatus = Utility::FAILED;
  // FishCaught lowers the time scale in 100 steps of 0.005, from 1.0 to 0.5, and restores it only
  // at its end. Stopping it midway would otherwise leave the game slowed.
  bc::Time::setTimeScale(1.0f);
  // Writes the stored coins back unchanged, or 0 when none were stored, so the key exists
  // afterwards.
  bc::Prefs::setInt(Utility::COIN, bc::Prefs::getInt(Utility::COIN, 0));
  loadSceneFaded(Utility::LEVEL_WIN);
}

}  // namespace brine
