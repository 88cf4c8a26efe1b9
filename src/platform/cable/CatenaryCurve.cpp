#include "platform/cable/CatenaryCurve.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

// Slack below this share of the distance cannot be seen; the line is drawn straight.
constexpr double kTautSlackRatio = 1e-6;
// A horizontal span below this share of the length is drawn as a fold: the catenary there is a
// U narrower than the line is thick, and its parameter would head for zero.
constexpr double kVerticalSpanRatio = 1e-4;
// Safeguarded Newton converges in a handful of steps; bisection alone needs about 60 to get to
// full double precision from the widest bracket, so this bound is never the reason to stop.
constexpr int kMaxIterations = 64;

struct SinhcValue {
  double minusOne;  // sinh(z) / z - 1
  double slope;     // its derivative
};

// sinh(z) / z - 1 and its slope, with full relative precision for small z too (a nearly taut
// line), from one exponential.
SinhcValue sinhc(double z) {
  const double z2 = z * z;
  if (z < 0.05) {
    return {z2 / 6.0 * (1.0 + z2 / 20.0 * (1.0 + z2 / 42.0 * (1.0 + z2 / 72.0))),
            z / 3.0 * (1.0 + z2 / 10.0 * (1.0 + z2 / 28.0 * (1.0 + z2 / 54.0)))};
  }
  const double e = std::exp(z);
  const double sinh = 0.5 * (e - 1.0 / e);
  const double cosh = 0.5 * (e + 1.0 / e);
  return {sinh / z - 1.0, (z * cosh - sinh) / z2};
}

// The z > 0 with sinh(z) / z = 1 + excess, excess > 0. With z = h / (2a) this is the catenary
// equation 2a sinh(h / 2a) = sqrt(L^2 - v^2) divided by h, which keeps the numbers near 1 for any
// size of span.
double solveHalfSpanOverParameter(double excess) {
  const double ratio = 1.0 + excess;
  // sinh(z)/z >= 1 + z^2/6 and, for z >= 0.35, sinh(z)/z >= e^z / (4z): both give a z at or past
  // the root, so [0, hi] brackets it.
  double lo = 0.0;
  double hi = std::min(std::sqrt(6.0 * excess), 2.0 * std::log(4.0 * ratio) + 1.0);
  // Close to the root for a shallow sag (series) and for a deep one (sinh z ~ e^z / 2).
  double z = hi;
  if (ratio >= 3.0) {
    const double log2r = std::log(2.0 * ratio);
    z = std::clamp(log2r + std::log(log2r), 0.5 * hi, hi);
  }
  for (int i = 0; i < kMaxIterations; ++i) {
    const SinhcValue value = sinhc(z);
    const double g = value.minusOne - excess;
    if (g == 0.0) return z;
    if (g < 0.0) {
      lo = z;
    } else {
      hi = z;
    }
    const double step = g / value.slope;
    // Convergence is quadratic: a step this small leaves an error far below double precision.
    if (std::fabs(step) <= 1e-12 * z) return z - step;
    z -= step;
    // Outside the bracket (or not a number): halve it instead.
    if (!(z > lo && z < hi)) z = 0.5 * (lo + hi);
  }
  return z;
}

// asinh(t) from the cosh already at hand, taking the sum that does not cancel.
double asinhWithCosh(double t, double cosh) {
  return t >= 0.0 ? std::log(t + cosh) : -std::log(cosh - t);
}

glm::dvec3 lerp(const glm::dvec3& a, const glm::dvec3& b, double t) { return a + (b - a) * t; }

}  // namespace

CatenaryCurve::CatenaryCurve() = default;

CatenaryCurve::CatenaryCurve(const glm::vec3& start, const glm::vec3& end, float slack)
    : start_(start), end_(end) {
  slack_ = std::isfinite(slack) && slack > 0.0f ? static_cast<double>(slack) : 0.0;
  const glm::dvec3 delta = glm::dvec3(end) - glm::dvec3(start);
  const double horizontal = std::hypot(delta.x, delta.z);
  const double distance = glm::length(delta);
  length_ = distance + slack_;
  if (!std::isfinite(length_) || slack_ <= kTautSlackRatio * distance) {
    shape_ = Shape::Straight;
    if (!std::isfinite(length_)) {
      slack_ = 0.0;
      length_ = 0.0;
    }
    return;
  }
  if (horizontal <= kVerticalSpanRatio * length_) {
    shape_ = Shape::Fold;
    const glm::dvec3 lower = start.y <= end.y ? glm::dvec3(start) : glm::dvec3(end);
    foldBottom_ = lower - glm::dvec3(0.0, 0.5 * slack_, 0.0);
    foldFirstLeg_ = glm::length(foldBottom_ - glm::dvec3(start));
    length_ = foldFirstLeg_ + glm::length(glm::dvec3(end) - foldBottom_);
    return;
  }
  shape_ = Shape::Hanging;
  across_ = glm::dvec3(delta.x / horizontal, 0.0, delta.z / horizontal);
  solveHanging(horizontal, delta.y, distance);
}

void CatenaryCurve::solveHanging(double horizontal, double vertical, double distance) {
  // sqrt(L^2 - v^2) written so that nothing cancels when the line is steep or nearly taut.
  const double extra = slack_ * (2.0 * distance + slack_);  // L^2 - d^2
  const double chord = std::sqrt(horizontal * horizontal + extra);
  const double excess = extra / (horizontal * (chord + horizontal));  // chord / h - 1
  const double z = solveHalfSpanOverParameter(excess);
  a_ = horizontal / (2.0 * z);
  // The ends sit at u = w -+ z, where sinh(w) = v / chord puts the end at the right height.
  const double w = std::asinh(vertical / chord);
  sinhU0_ = std::sinh(w - z);
  coshU0_ = std::sqrt(1.0 + sinhU0_ * sinhU0_);
  u0_ = asinhWithCosh(sinhU0_, coshU0_);
  sinhU1_ = std::sinh(w + z);
}

glm::dvec3 CatenaryCurve::hangingPointAtSinh(double t) const {
  const double cosh = std::sqrt(1.0 + t * t);
  const double across = a_ * (asinhWithCosh(t, cosh) - u0_);
  // a (cosh u - cosh u0), rearranged so a nearly straight line keeps its small sag exact.
  const double up = a_ * (t - sinhU0_) * (t + sinhU0_) / (cosh + coshU0_);
  return glm::dvec3(start_) + across_ * across + glm::dvec3(0.0, up, 0.0);
}

glm::vec3 CatenaryCurve::pointAt(double distance) const {
  const double s = std::clamp(distance, 0.0, length_);
  switch (shape_) {
    case Shape::Hanging:
      return glm::vec3(hangingPointAtSinh(std::min(sinhU0_ + s / a_, sinhU1_)));
    case Shape::Fold:
      if (s <= foldFirstLeg_) return glm::vec3(lerp(start_, foldBottom_, s / foldFirstLeg_));
      return glm::vec3(lerp(foldBottom_, end_, (s - foldFirstLeg_) / (length_ - foldFirstLeg_)));
    case Shape::Straight:
      break;
  }
  return length_ > 0.0 ? glm::vec3(lerp(start_, end_, s / length_)) : start_;
}

void CatenaryCurve::fill(int count, std::vector<glm::vec3>& out) const {
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  out.resize(n);
  if (n == 0) return;
  out[0] = start_;
  if (n == 1) return;
  const double step = 1.0 / static_cast<double>(n - 1);
  if (shape_ == Shape::Hanging) {
    const double span = sinhU1_ - sinhU0_;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      out[i] = glm::vec3(hangingPointAtSinh(sinhU0_ + span * (static_cast<double>(i) * step)));
    }
  } else {
    for (std::size_t i = 1; i + 1 < n; ++i) {
      out[i] = pointAt(length_ * (static_cast<double>(i) * step));
    }
  }
  out[n - 1] = end_;
}

glm::vec3 CatenaryCurve::lowestPoint() const {
  switch (shape_) {
    case Shape::Fold:
      return glm::vec3(foldBottom_);
    case Shape::Hanging:
      // The bottom of the catenary is at u = 0, when it lies between the ends.
      if (sinhU0_ < 0.0 && sinhU1_ > 0.0) return glm::vec3(hangingPointAtSinh(0.0));
      break;
    case Shape::Straight:
      break;
  }
  return start_.y <= end_.y ? start_ : end_;
}

}  // namespace bc
