#include "play/HoldStillWatch.h"

#include <cmath>

namespace brine {

void HoldStillWatch::feed(float dt, float reel, bool inGood, bool allowed) {
  const bool moved = !anchored_ || std::fabs(reel - anchor_) > kStillSpan;
  if (moved) {
    anchored_ = true;
    anchor_ = reel;
  }
  if (!allowed || moved) {
    // The reel moved (the hint did its work) or the hint may not show: start over.
    still_ = outside_ = 0.0f;
    showLeft_ = 0.0f;
    return;
  }
  if (showLeft_ > 0.0f) {
    showLeft_ -= dt;
    return;
  }
  still_ += dt;
  if (!inGood) outside_ += dt;
  if (still_ >= kStillSeconds && !inGood && outside_ >= 0.5f * still_ && shows_ < kMostShows) {
    ++shows_;
    showLeft_ = kShowSeconds;
    still_ = outside_ = 0.0f;
  }
}

}  // namespace brine
