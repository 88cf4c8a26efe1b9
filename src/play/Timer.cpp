/*
 * Counts the remaining time down each frame while the clock is running, and ends the round once it
 * reaches zero. StartTimer sets a new allowance, while StopTimer and ResumeTimer only flip
 * canStart and keep the time left. The end stops the clock itself, so timeUp runs once per
 * countdown.
 */
#include "play/Timer.h"

#include <string>

#include "data/LevelController.h"
#include "play/GamePlay.h"
#include "play/PlayRules.h"
#include "play/TutorialController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/AudioController.h"

namespace brine {

namespace {
// The practice pond has no clock.
bool practising() {
  // Without a level controller this is false and the clock runs as usual.
  const LevelController* lc = LevelController::instance.get();
  return lc && lc->currentlevelObjective.practice;
}
}  // namespace

void Timer::StartTimer(float totalTime) {
  if (TutorialController::instance || practising()) return;
  timeLeft = totalTime;
  canStart = true;
}

void Timer::ResumeTimer() {
  if (TutorialController::instance || practising()) return;
  canStart = true;
}

void Timer::StopTimer() { canStart = false; }

void Timer::update() {
  // A resumed clock with no time left stays still, so more time must be added before ResumeTimer
  // has an effect.
  if (!canStart || !(timeLeft > 0.0f)) return;
  timeLeft -= bc::Time::deltaTime();
  // Refreshed before the end is handled, so the label already reads "00:00" when the game freezes.
  refreshLabel();
  if (timeLeft <= 0.0f) timeUp();
}

void Timer::refreshLabel() {
  if (!timerText) return;
  char label[16];
  int n = formatClock(timeLeft, label, sizeof label);
  timerText->text.assign(label, static_cast<std::size_t>(n));
}

void Timer::timeUp() {
  if (AudioController* audio = AudioController::instance.get())
    if (auto* reel = audio->rottorAudioSource.get()) reel->stop();
  bc::logLine("GameOver");
  isOverPanelActive = true;
  canStart = false;
  GamePlay* play = GamePlay::instance.get();
  if (play) {
    if (bc::GameObject* panel = play->buyOneMinutePanel.get()) {
      int price = LevelController::instance ? LevelController::instance->buyExtraTime : play->oneMinuteExtraTimeCoinAmount;
      // The offer text is found by position, so reordering the panel's children breaks it.
      if (bc::GameObject* offer = panel->child(5))
        if (auto* label = offer->getComponent<bc::Text>())
          label->text = "BUY 1 MINUTE EXTRA TIME FOR " + std::to_string(price) + " COINS!!";
      panel->setActive(true);
    }
  }
  bc::Time::setTimeScale(0.0f);
  if (play)
    if (bc::GameObject* pointer = play->fishPointer.get()) pointer->setActive(false);
}

}  // namespace brine
