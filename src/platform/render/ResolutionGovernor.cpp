#include "platform/render/ResolutionGovernor.h"

#include <algorithm>
#include <cmath>

namespace bc {

void ResolutionGovernor::restart() {
  smoothed_ = 0.0;
  framesAtScale_ = 0;
  steppedUp_ = false;
}

float ResolutionGovernor::next(float scale, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return scale;
  // Smoothed, so one slow frame (a scene load) does not throw the picture about.
  smoothed_ = smoothed_ == 0.0 ? seconds : smoothed_ + 0.1 * (seconds - smoothed_);
  ++framesAtScale_;
  if (steppedUp_ && framesAtScale_ > kFramesAStepUpMustHold) {
    steppedUp_ = false;  // it held
    waitBeforeUp_ = kFirstWaitBeforeUp;
  }
  const double longFrame = (swapWaits_ ? 1.2 : 0.85) * kFrameBudget;
  if (smoothed_ > longFrame && scale > kMinScale && framesAtScale_ >= kFramesBeforeDown) {
    if (steppedUp_) waitBeforeUp_ = std::min(waitBeforeUp_ * 2, kLongestWaitBeforeUp);
    steppedUp_ = false;
    framesAtScale_ = 0;
    smoothed_ = 0.0;  // each scale is judged on its own frames
    return std::max(kMinScale, scale - kStep);
  }
  const bool room = swapWaits_ ? smoothed_ < 1.05 * kFrameBudget : smoothed_ < 0.5 * kFrameBudget;
  if (room && scale < 1.0f && framesAtScale_ >= waitBeforeUp_) {
    steppedUp_ = true;
    framesAtScale_ = 0;
    smoothed_ = 0.0;
    return std::min(1.0f, scale + kStep);
  }
  return scale;
}

}  // namespace bc
