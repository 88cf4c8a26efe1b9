#include "play/AutoReel.h"

#include <algorithm>

#include "play/GamePlay.h"
#include "platform/ui/UiSystem.h"

namespace brine {

void AutoReel::letGo(bc::ScriptPointer& pointer) {
  if (holding_ && pointer.held()) pointer.release();
  holding_ = false;
}

void AutoReel::step(bc::ScriptPointer& pointer) {
  GamePlay* play = GamePlay::instance.get();
  bc::Slider* reel = play ? play->slider.get() : nullptr;
  const bool fighting = reel && reel->interactable && reel->gameObject().activeInHierarchy() && play->fishfound &&
                        !play->bfishCaught && !play->fishingDone && !play->isPaused;
  if (!fighting) {
    letGo(pointer);
    return;
  }
  // The indicator is half the pull plus half the reel: the reel at one minus the pull centres it.
  const float target = std::clamp(1.0f - play->counterDistannceDummy, 0.0f, 1.0f);
  glm::vec2 p;
  if (!holding_) {
    if (pointer.held()) return;  // the script's own pointer work goes first
    auto* rect = reel->gameObject().getComponent<bc::UiRect>();
    // Touching the reel where it should be: the indicator is centred from the first frame.
    if (!rect || rect->rect.w <= 0.0f || !bc::ScriptPlayer::sliderPoint(*reel, target, p)) return;  // not laid out yet
    // Only a reel the player could touch: nothing may lie over it.
    bc::UiSystem* ui = bc::UiSystem::current();
    if (ui && ui->selectableAt(p) != reel) return;
    pointer.press(p);
    holding_ = true;
    return;
  }
  if (bc::ScriptPlayer::sliderPoint(*reel, target, p)) pointer.move(p);
}

}  // namespace brine
