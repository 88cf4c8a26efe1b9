/*
 * Caches the points and colours of one cable line and rebuilds them on the next read after a
 * change. Two flags keep the work apart: ends and slack affect only the points, the colour only
 * the colours, and the step count both. Several setters called in a row therefore cost one solve.
 */
#include "platform/cable/CableCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace bc {

CableCurve::CableCurve() = default;

const std::vector<glm::vec3>& CableCurve::points() {
  if (regenerate_) {
    solve().fill(stepCount_, points_);
    regenerate_ = false;
  }
  return points_;
}

const std::vector<glm::vec4>& CableCurve::colours() {
  if (coloursStale_) {
    colours_.assign(static_cast<std::size_t>(stepCount_), colour_);
    coloursStale_ = false;
  }
  return colours_;
}

void CableCurve::setStart(const glm::vec3& point) {
  if (point == start_) return;
  start_ = point;
  regenerate_ = true;
}

void CableCurve::setEnd(const glm::vec3& point) {
  if (point == end_) return;
  end_ = point;
  regenerate_ = true;
}

void CableCurve::setSlack(float slack) {
  if (!std::isfinite(slack)) {
    logLine("Cable curve: slack " + std::to_string(slack) + " is not a finite number; keeping " +
            std::to_string(slack_));
    return;
  }
  // Clamping comes before the comparison, so setting -2 on a slack of 0 changes nothing and
  // triggers no solve.
  const float clamped = std::max(0.0f, slack);
  if (clamped == slack_) return;
  slack_ = clamped;
  regenerate_ = true;
}

void CableCurve::setStepCount(int count) {
  int clamped = count;
  if (count < 0 || count > kMaxStepCount) {
    clamped = std::clamp(count, 0, kMaxStepCount);
    logLine("Cable curve: step count " + std::to_string(count) + " is out of range; using " +
            std::to_string(clamped));
  }
  if (clamped == stepCount_) return;
  stepCount_ = clamped;
  regenerate_ = true;
  // Both arrays are sized by the step count and must keep equal lengths.
  coloursStale_ = true;
}

void CableCurve::setColour(const glm::vec4& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  coloursStale_ = true;
}

}  // namespace bc
