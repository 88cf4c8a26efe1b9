// The first level's guided fight: the pull rises on its own until the lesson asks the player to
// hold the reel; from then on it moves only while the reel is held, with arrows saying which way
// to slide.
#include <algorithm>

#include "data/LevelController.h"
#include "play/GamePlay.h"
#include "play/PlayRules.h"
#include "play/TutorialController.h"
#include "platform/core/Log.h"

namespace brine {
namespace {
// Writes only when the wording differs, since callers repeat the same text frame after frame.
void say(const bc::Ref<bc::Text>& label, const std::string& text) {
  if (bc::Text* t = label.get())
    if (t->text != text) t->text = text;
}

void trigger(TutorialController& tutorial, const char* name) {
  if (bc::Animator* a = tutorial.panelAnimator()) a->setTrigger(name);
}
}  // namespace

// Picks the arrow from the marker's place on the catch bar: below 0.5, say 0.3, the player is told
// to slide down; from 0.5 upwards, to slide up. Without a bar the value is taken as 0.5, which
// gives the upward advice. Both branches hide the hand and the mark on the handle, since the
// player is already holding the reel.
void GamePlay::guideTutorialStep() {
  TutorialController* tutorial = TutorialController::instance.get();
  if (!tutorial) return;
  bc::GameObject* mark = nullptr;
  if (bc::GameObject* reel = userslider.get())
    if (auto* s = reel->getComponent<bc::Slider>())
      if (bc::GameObject* handle = s->handleRect.get()) mark = handle->child(0);
  const float c = catchBar ? catchBar->value() : 0.5f;
  if (c < 0.5f) {
    setShown(tutorial->arrowDown, true);
    setShown(tutorial->arrowUp, false);
    trigger(*tutorial, "SlidingDown");
    if (mark) mark->setActive(false);
    setShown(tutorial->hand, false);
    say(tutorial->tutorialText, TutorialController::textAt(5));
  } else {
    if (mark) mark->setActive(false);
    setShown(tutorial->arrowUp, true);
    setShown(tutorial->arrowDown, false);
    setShown(tutorial->hand, false);
    trigger(*tutorial, "SlidingUp");
    say(tutorial->tutorialText, TutorialController::textAt(4));
  }
}

// Drives the pull, counterDistannceDummy, up in one pass and down in the next, with upDown
// choosing the direction. The tutorial's counter is the stage: at 1 the rising pull moves by
// itself, at 2 it needs a held reel. The controller is fetched again after every wait, because it
// may be gone by then, and the routine ends if it is.
bc::Routine GamePlay::TutorialBarUpDown() {
  auto handleMark = [this]() -> bc::GameObject* {
    bc::GameObject* reel = userslider.get();
    auto* s = reel ? reel->getComponent<bc::Slider>() : nullptr;
    bc::GameObject* handle = s ? s->handleRect.get() : nullptr;
    return handle ? handle->child(0) : nullptr;
  };
  // A missing tutorial counts as touched, so the waits below end instead of hanging and the check
  // after them can leave the routine.
  auto touched = [] {
    TutorialController* t = TutorialController::instance.get();
    return !t || t->isTouched;
  };

  // One sweep a pass, as the routine that restarts itself after every sweep.
  while (true) {
    TutorialController* tutorial = TutorialController::instance.get();
    if (!tutorial) co_return;
    if (coroutineRunCounter < 1) trigger(*tutorial, "0");
    co_await bc::nextFrame();
    // The length of a sweep in frames, fixed for the whole pass: a level difficulty of 2 gives 50
    // frames. The lesson below starts at i == 30, so it needs a sweep longer than 30 frames.
    const float sweep = 100.0f / levelDifficulty();
    int i = 0;
    if (!upDown) {
      while (static_cast<float>(i) < sweep) {
        co_await bc::nextFrame();
        tutorial = TutorialController::instance.get();
        if (!tutorial) co_return;
        if (tutorial->counter == 1) counterDistannceDummy += difficulty;
        // Runs once, in the first rising sweep, after 30 frames of the pull moving alone. The
        // sweep's frame count stands still during the waits inside, so the rest of the sweep
        // follows after the lesson.
        if (tutorial->counter == 1 && i == 30 && coroutineRunCounter == 0) {
          bc::logLine("pause Coroutine");
          tutorial->Tutorial();
          setShown(tutorial->hand, true);
          say(tutorial->tutorialText, TutorialController::textAt(2));
          tutorial->IndicatorGlow();
          co_await bc::waitUntil(touched);
          if (!(tutorial = TutorialController::instance.get())) co_return;
          // From here the pull stops rising by itself and moves only while the reel is touched.
          tutorial->counter = 2;
          say(tutorial->tutorialText, std::string());
          say(tutorial->tutorialText2, TutorialController::textAt(3));
          co_await bc::waitSeconds(5.0f);
          // The player may have let go while reading for five seconds, so a touch is needed again
          // before the sweep resumes.
          co_await bc::waitUntil(touched);
          if (!(tutorial = TutorialController::instance.get())) co_return;
          say(tutorial->tutorialText2, std::string());
          bc::logLine("HandTrue");
          trigger(*tutorial, "SlidingDown");
        }
        if (tutorial->isTouched && (tutorial->counter == 2 || coroutineRunCounter > 0)) {
          counterDistannceDummy += difficulty;
          guideTutorialStep();
        } else if (!tutorial->isTouched && (tutorial->counter == 2 || tutorial->counter == 3)) {
          setShown(tutorial->arrowUp, false);
          setShown(tutorial->arrowDown, false);
          say(tutorial->tutorialText, TutorialController::textAt(6));
          trigger(*tutorial, "ClickSlider");
          if (bc::GameObject* mark = handleMark()) mark->setActive(true);
        }
        // Frames count even while the reel is let go, so a sweep ends by time and not by distance:
        // held for 20 of 50 frames, the pull travels only 20 steps before the direction turns.
        ++i;
      }
      upDown = true;
    } else {
      while (static_cast<float>(i) < sweep) {
        co_await bc::nextFrame();
        tutorial = TutorialController::instance.get();
        if (!tutorial) co_return;
        if (tutorial->isTouched && tutorial->counter == 2) {
          guideTutorialStep();
          counterDistannceDummy -= difficulty;
        } else if (!tutorial->isTouched && tutorial->counter != 1 && !fishingDone) {
          if (bc::GameObject* mark = handleMark()) mark->setActive(true);
          trigger(*tutorial, "ClickSlider");
        }
        ++i;
      }
      upDown = false;
      // A round is complete only after the falling sweep. From 1 on, the opening "0" trigger and
      // the lesson at frame 30 are not repeated.
      coroutineRunCounter += 1;
    }
  }
}

}  // namespace brine
