/*
 * Spots reversals in the fish's pull frame by frame, then grades a turn's strength into a kind of
 * show.
 */
#include "play/FightShowCues.h"

#include <algorithm>
#include <cmath>

namespace brine {

float turnStrength(float pull, float indicator) {
  const float run = std::clamp(pull, 0.0f, 1.0f);
  // Pull 0.8 with the indicator at 0.7 gives 0.4 + 0.2 = 0.6, a Splash.
  const float off = std::min(1.0f, std::fabs(indicator - 0.5f) * 2.0f);
  return 0.5f * run + 0.5f * off;
}

FishShowKind showKindFor(float strength) {
  if (strength < 0.25f) return FishShowKind::Swirl;
  if (strength < 0.5f) return FishShowKind::Fin;
  if (strength < 0.75f) return FishShowKind::Splash;
  return FishShowKind::Jump;
}

bool PullTurnWatch::feed(float pull) {
  if (!seen_) {
    seen_ = true;
    last_ = pull;
    return false;
  }
  const float step = pull - last_;
  if (step == 0.0f) return false;
  const int direction = step > 0.0f ? 1 : -1;
  const bool turned = direction_ != 0 && direction != direction_;
  if (turned) {
    // The previous sample is the turning point, as pull has already moved back from it.
    turnedAt_ = last_;
    ++turns_;
  }
  direction_ = direction;
  last_ = pull;
  return turned;
}

}  // namespace brine
