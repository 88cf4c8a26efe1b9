// The loop made ahead: its snapshots are the synthesised sea, a frame between two snapshots
// lies between them, it repeats with the waves' period, and what a frame reads depends only on
// its time, whichever snapshot the worker started from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ocean/OceanSurface.h"
#include "platform/ocean/OceanTestSupport.h"
#include "platform/ocean/WaveLoop.h"

namespace bc {
namespace {

using oceantest::seaAt;

OceanSettings loopSea() { return oceantest::smallSea(9); }

struct Fields {
  std::vector<float> h, x, z;
  explicit Fields(int n) : h(n), x(n), z(n) {}
};

Fields sampled(const WaveLoop& loop, double t) {
  Fields f(loop.samplesPerFrame());
  loop.sample(t, f.h.data(), f.x.data(), f.z.data());
  return f;
}

float largestGap(const std::vector<float>& a, const std::vector<float>& b) {
  float gap = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) gap = std::max(gap, std::fabs(a[i] - b[i]));
  return gap;
}

TEST(WaveLoop, SnapshotsAreTheSynthesisedSea) {
  const WaveLoop loop(loopSea(), 0.0);
  for (double t : {0.0, 1.0, 7.25, 15.5}) {
    const OceanSurface exact = seaAt(loopSea(), static_cast<float>(t));
    const Fields f = sampled(loop, t);
    EXPECT_LT(largestGap(f.h, exact.heights()), 1e-4f) << t;
    EXPECT_LT(largestGap(f.x, exact.displacementsX()), 1e-4f) << t;
    EXPECT_LT(largestGap(f.z, exact.displacementsZ()), 1e-4f) << t;
  }
}

// A surface taken from the loop answers queries sample by sample until something reads the
// whole field; either way every answer is the whole field's, to the bit.
TEST(WaveLoop, SurfaceQueriesReadTheBlendedFieldExactly) {
  const WaveLoop loop(loopSea(), 0.0);
  const double t = 5.3;
  const Fields whole = sampled(loop, t);
  OceanSurface pointwise(loopSea()), filled(loopSea());
  pointwise.sample(loop, t);
  filled.sample(loop, t);
  ASSERT_EQ(filled.heights(), whole.h);  // reading it whole fills it
  EXPECT_EQ(filled.displacementsX(), whole.x);
  EXPECT_EQ(filled.displacementsZ(), whole.z);
  for (glm::vec2 p : {glm::vec2(0.0f), glm::vec2(3.7f, -11.2f), glm::vec2(-40.5f, 18.25f), glm::vec2(123.0f, 77.7f)}) {
    EXPECT_EQ(pointwise.heightCoarse(p.x, p.y), filled.heightCoarse(p.x, p.y));
    EXPECT_EQ(pointwise.displacementXAtLastCoarse(), filled.displacementXAtLastCoarse());
    EXPECT_EQ(pointwise.heightFine(p.x, p.y), filled.heightFine(p.x, p.y));
    EXPECT_EQ(pointwise.displacementZAtLastFine(), filled.displacementZAtLastFine());
    EXPECT_EQ(pointwise.displacedHeightFine(p.x, p.y), filled.displacedHeightFine(p.x, p.y));
    EXPECT_EQ(pointwise.displacementXFine(p.x, p.y), filled.displacementXFine(p.x, p.y));
    EXPECT_EQ(pointwise.displacementZCoarse(p.x, p.y), filled.displacementZCoarse(p.x, p.y));
  }
  EXPECT_EQ(pointwise.heights(), whole.h);
}

TEST(WaveLoop, BetweenSnapshotsTheSeaIsBlendedAndStaysClose) {
  const WaveLoop loop(loopSea(), 0.0);
  const double step = 1.0 / WaveLoop::kFramesPerSecond;
  const Fields a = sampled(loop, 3 * step), b = sampled(loop, 4 * step), mid = sampled(loop, 3.5 * step);
  for (std::size_t i = 0; i < mid.h.size(); ++i) EXPECT_NEAR(mid.h[i], 0.5f * (a.h[i] + b.h[i]), 1e-5f);
  // The blend follows the real motion closely: well under the wave height.
  const OceanSurface exact = seaAt(loopSea(), static_cast<float>(3.5 * step));
  double err = 0.0;
  for (std::size_t i = 0; i < mid.h.size(); ++i) err += std::pow(mid.h[i] - exact.heights()[i], 2.0);
  EXPECT_LT(std::sqrt(err / static_cast<double>(mid.h.size())), 0.05 * oceantest::rms(exact.heights()));
}

TEST(WaveLoop, RepeatsWithTheWavesPeriodAndReadsBadTimesAsTheStart) {
  const WaveLoop loop(loopSea(), 0.0);
  const double period = OceanSurface::kRepeatSeconds;
  const struct {
    double time, same;
  } cases[] = {{period + 3.1, 3.1},
               {-2.0, period - 2.0},
               {std::numeric_limits<double>::quiet_NaN(), 0.0},
               {std::numeric_limits<double>::infinity(), 0.0}};
  for (const auto& c : cases) EXPECT_LT(largestGap(sampled(loop, c.time).h, sampled(loop, c.same).h), 1e-5f) << c.time;
}

TEST(WaveLoop, WhatAFrameReadsDoesNotDependOnWhereTheWorkerStarted) {
  const WaveLoop early(loopSea(), 0.0), late(loopSea(), 11.3);
  for (double t : {0.4, 11.3, 11.4, 15.99}) {
    const Fields a = sampled(early, t), b = sampled(late, t);
    EXPECT_EQ(a.h, b.h) << t;
    EXPECT_EQ(a.x, b.x) << t;
    EXPECT_EQ(a.z, b.z) << t;
  }
  late.waitUntilDone();
  EXPECT_FLOAT_EQ(late.progress(), 1.0f);
}

TEST(WaveLoop, OneLoopIsSharedBySeasOfTheSameSettings) {
  WaveLoop::clearCache();
  OceanSettings other = loopSea();
  other.seed += 1;
  const auto a = WaveLoop::shared(loopSea(), 0.0), b = WaveLoop::shared(loopSea(), 5.0), c = WaveLoop::shared(other, 0.0);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  WaveLoop::clearCache();
}

}  // namespace
}  // namespace bc
