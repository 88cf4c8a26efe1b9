#include "platform/render/ResolutionGovernor.h"

#include <algorithm>
#include <cmath>

namespace bc {

void ResolutionGovernor::restart() {
  smoothed_ = 0.0;
  framesAtScale_ = 0;
  steppedUp_ = false;
}

double ResolutionGovernor::recentMedian() const {
  std::array<double, kFramesBeforeDown> sorted = recent_;
  std::sort(sorted.begin(), sorted.end());
  return 0.5 * (sorted[(kFramesBeforeDown - 1) / 2] + sorted[kFramesBeforeDown / 2]);
}

float ResolutionGovernor::stepDown(float scale, double median) const {
  float target = scale - kStep;
  // Under vsync a frame's time is whole refreshes and says little about how far to go.
  if (!swapWaits_) {
    const auto wanted = static_cast<float>(scale * std::sqrt(kSettleFrame * kFrameBudget / median));
    // Onto the steps' grid, rounding down; the small allowance keeps 0.6 from reading as 0.59.
    target = std::min(target, std::floor(wanted / kStep + 1e-3f) * kStep);
  }
  return std::max(kMinScale, target);
}

float ResolutionGovernor::next(float scale, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return scale;
  // The long view, for room to step up: one slow frame barely moves it.
  smoothed_ = smoothed_ == 0.0 ? seconds : smoothed_ + 0.1 * (seconds - smoothed_);
  recent_[static_cast<std::size_t>(framesAtScale_ % kFramesBeforeDown)] = seconds;
  ++framesAtScale_;
  if (steppedUp_ && framesAtScale_ > kFramesAStepUpMustHold) {
    steppedUp_ = false;  // it held
    waitBeforeUp_ = kFirstWaitBeforeUp;
  }
  if (scale > kMinScale && framesAtScale_ >= kFramesBeforeDown) {
    const double median = recentMedian();
    const double longFrame = (swapWaits_ ? 1.2 : kLongFrame) * kFrameBudget;
    if (median > longFrame) {
      // A step up that did not hold goes back to the scale that did.
      const float down = steppedUp_ ? std::max(kMinScale, scale - kStep) : stepDown(scale, median);
      if (steppedUp_) waitBeforeUp_ = std::min(waitBeforeUp_ * 2, kLongestWaitBeforeUp);
      steppedUp_ = false;
      framesAtScale_ = 0;
      smoothed_ = 0.0;  // each scale is judged on its own frames
      return down;
    }
  }
  const bool room = swapWaits_ ? smoothed_ < 1.05 * kFrameBudget : smoothed_ < kRoomFrame * kFrameBudget;
  if (room && scale < 1.0f && framesAtScale_ >= waitBeforeUp_) {
    steppedUp_ = true;
    framesAtScale_ = 0;
    smoothed_ = 0.0;
    return std::min(1.0f, scale + kStep);
  }
  return scale;
}

}  // namespace bc
