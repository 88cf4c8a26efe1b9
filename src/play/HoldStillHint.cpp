/*
 * Decides each frame whether the hint about moving the reel may show, and shows or hides its text.
 * The scene's state is boiled down to two answers, whether the marker is in the good band and
 * whether a hint is allowed, and the watch does the timing from them.
 */
#include "play/HoldStillHint.h"

#include "play/GamePlay.h"
#include "play/PlayRules.h"
#include "play/SecondLevelTutorialController.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"

namespace brine {
namespace {
bool shown(const bc::GameObject* o) { return o && o->activeInHierarchy(); }

// Whether a tutorial's own text (or hand) has the screen.
bool lessonOnScreen() {
  if (TutorialController::instance) return true;  // the first level's lesson runs the whole fight
  if (SecondLevelTutorialController* second = SecondLevelTutorialController::instance.get()) {
    if (second->tutorialSecondOn && shown(&second->gameObject())) return true;
    // An active label with empty text does not count as a lesson, so it does not hold the hint
    // back.
    if (bc::Text* text = second->secondLevelTutorialText.get(); text && shown(&text->gameObject()) && !text->text.empty())
      return true;
  }
  return false;
}
}  // namespace

void HoldStillHint::awake() {
  checkWiring("HoldStillHint", {BC_WIRE(hint)});
  if (bc::Text* text = hint.get()) {
    text->text = kText;
    text->gameObject().setActive(false);
  }
}

void HoldStillHint::update() {
  GamePlay* play = GamePlay::instance.get();
  bc::Text* text = hint.get();
  if (!play || !text) return;
  const bool fighting = play->fishfound && !play->bfishCaught && !play->fishingDone;
  const bool allowed = fighting && !play->isPaused && !play->offerShown() && !shown(play->handImage.get()) && !lessonOnScreen();
  const float reel = play->slider ? play->slider->value() : 0.0f;
  const float marker = play->catchBar ? play->catchBar->value() : 0.5f;
  const bool inGood = catchBand(marker, play->fight.tolerances.bands) == CatchBand::Good;
  // Fed even when the hint is not allowed, because that call is what clears the watch's timers and
  // takes down a hint already showing.
  watch_.feed(bc::Time::deltaTime(), reel, inGood, allowed);
  if (text->gameObject().activeSelf() != watch_.showing()) text->gameObject().setActive(watch_.showing());
}

}  // namespace brine
