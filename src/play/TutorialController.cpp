/*
 * Drives the first level's lesson panel: start shows it with the first text, and other code
 * triggers the arrows and the reel's glow through the remaining methods. Scene references are
 * checked before use, so a missing piece only skips its own effect.
 */
#include "play/TutorialController.h"

#include "data/LevelController.h"
#include "play/GamePlay.h"
#include "play/Timer.h"

namespace brine {

void TutorialController::onEnable() { instance = this; }

void TutorialController::start() {
  // The timer refuses to start only once instance is set, so a clock started earlier has to be
  // stopped here.
  if (GamePlay* play = GamePlay::instance.get())
    if (Timer* clock = play->clock()) clock->canStart = false;
  if (auto* panel = tutorialPanel.get()) panel->setActive(true);
  counter = 0;
  Tutorial();
}

void TutorialController::Tutorial() {
  // Only the opening text is written here, which is why start resets counter before calling it.
  if (counter != 0 || !tutorialText) return;
  tutorialText->text = textAt(0);
}

const std::string& TutorialController::textAt(int index) {
  // Static, so the returned reference stays valid when there is no entry to point at.
  static const std::string none;
  LevelController* lc = LevelController::instance.get();
  if (!lc || index < 0 || index >= static_cast<int>(lc->tutorialTextList.size())) return none;
  return lc->tutorialTextList[static_cast<std::size_t>(index)];
}

void TutorialController::IfSlideUp() {
  if (auto* a = arrowUp.get()) a->setActive(true);
}

void TutorialController::IfSlideDown() {
  if (auto* a = arrowDown.get()) a->setActive(true);
}

void TutorialController::IndicatorGlow() {
  if (auto* glow = indicator.get())
    if (auto* anim = glow->getComponent<bc::Animator>()) anim->setTrigger("IndicatorShow");
}

void TutorialController::IndicatorStopGlow() {
  if (auto* glow = indicator.get())
    if (auto* anim = glow->getComponent<bc::Animator>()) anim->setTrigger("IndicatorOff");
}

bc::Animator* TutorialController::panelAnimator() const {
  auto* panel = tutorialPanel.get();
  return panel ? panel->getComponent<bc::Animator>() : nullptr;
}

}  // namespace brine
