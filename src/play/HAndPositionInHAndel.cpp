/*
 * Keeps the hand on the reel handle and drives the rod material's emission. The glow routine
 * changes the shared intensity, and update() writes that value to the material every frame.
 */
#include "play/HAndPositionInHAndel.h"

#include "data/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brine {

void HAndPositionInHAndel::start() {
  LevelController* lc = LevelController::instance.get();
  if (lc && lc->IsBoughtStrong) {
    startRoutine(Emmisionniechelekhela(), "Emmisionniechelekhela");
    // Cleared once used, so one purchase glows in one scene and not after each later load.
    lc->IsBoughtStrong = false;
  }
}

void HAndPositionInHAndel::setEmission(float strength) {
  if (fishingRodMat) fishingRodMat->setColor("_EmissionColor", glm::vec4(1.0f) * strength);
}

void HAndPositionInHAndel::update() { setEmission(intensity); }

void HAndPositionInHAndel::lateUpdate() {
  if (bc::GameObject* handle = HandlePosition.get()) transform().setPosition(handle->transform().position());
}

bc::Routine HAndPositionInHAndel::Emmisionniechelekhela() {
  bc::logLine(".......");
  bool rising = false;
  while (time < 7.0f) {
    time += bc::Time::deltaTime();
    co_await bc::waitSeconds(0.01f);
    // From 0 the strength dips to -0.01, turns, climbs in steps of 0.01 until just past 0.5, then
    // falls again.
    if (intensity > 0.5f) rising = false;
    if (intensity < 0.0f) {
      rising = true;
      intensity += 0.01f;
    } else {
      intensity += rising ? 0.01f : -0.01f;
    }
    setEmission(intensity);
  }
  setEmission(-10.0f);
}

}  // namespace brine
