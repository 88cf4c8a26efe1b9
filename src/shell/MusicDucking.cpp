/*
 * Keeps a remaining hold and a level in decibels; advance lowers the level while the hold lasts,
 * raises it to zero afterwards and returns it as a linear gain.
 */
#include "shell/MusicDucking.h"

#include <algorithm>
#include <cmath>

namespace brine {

void MusicDucking::duck(float seconds) {
  if (std::isfinite(seconds)) hold_ = std::max(hold_, seconds);
}

float MusicDucking::advance(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return gain();
  if (hold_ > 0.0f) {
    hold_ = std::max(0.0f, hold_ - dt);
    // A dt of 0.015 lowers the level by 0.8 dB.
    levelDb_ = std::max(kDepthDb, levelDb_ + kDepthDb * dt / kAttackSeconds);
  } else {
    levelDb_ = std::min(0.0f, levelDb_ - kDepthDb * dt / kReleaseSeconds);
  }
  return gain();
}

float MusicDucking::gain() const { return std::pow(10.0f, levelDb_ / 20.0f); }

}  // namespace brine
