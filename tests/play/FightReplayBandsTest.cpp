// The black box reads a fight back against the bands it was really judged by: the relaxed
// fight's wider bands in the plot and in the summary, from the moment they were switched on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "play/FightReplayPanel.h"
#include "play/FightTrace.h"
#include "platform/render/Texture.h"

namespace brine {
namespace {

constexpr int kWidth = 880, kHeight = 320;

// 15 seconds at 60 frames a second with the indicator still at `indicator`; the relaxed bands
// from `relaxedFrom` seconds on (never when negative, from the start when 0).
FightTrace steadyFight(float indicator, float relaxedFrom) {
  FightTrace trace;
  for (int frame = 0; frame <= 15 * 60; ++frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    const bool relaxed = relaxedFrom >= 0.0f && t >= relaxedFrom;
    trace.record({t, 0.5f, 0.5f, indicator, 0.0f, 6.0f, 0.0f, relaxed ? kRelaxedBands : kStandardBands});
  }
  return trace;
}

using Rgb = std::array<int, 3>;

// The plot's colour at x and at the height of indicator value v (the plot's own layout: the
// indicator's part spans from 6 pixels under the top to 66 % of the height).
Rgb colourAt(const bc::Texture& plot, int x, float v) {
  const float top = 6.0f, bottom = static_cast<float>(kHeight) * 0.66f;
  const int y = static_cast<int>(std::lround(bottom - v * (bottom - top)));
  const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
  return {plot.pixels()[i], plot.pixels()[i + 1], plot.pixels()[i + 2]};
}

int distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Which of the standard plot's three band colours (sampled where the standard bands put them)
// the pixel is closest to.
struct BandColours {
  Rgb good, neutral, bad;
  explicit BandColours(const bc::Texture& standard)
      : good(colourAt(standard, 300, 0.5f)), neutral(colourAt(standard, 300, 0.35f)), bad(colourAt(standard, 300, 0.15f)) {}
  std::string name(const Rgb& c) const {
    const int g = distance(c, good), n = distance(c, neutral), b = distance(c, bad);
    if (g <= n && g <= b) return "good";
    return n <= b ? "neutral" : "bad";
  }
};

TEST(FightReplayBands, ThePlotDrawsTheBandsInUseStretchByStretch) {
  // The indicator sits at 0.9, out of the way of the points looked at.
  const bc::TexturePtr standard = FightReplayPanel::drawPlot(steadyFight(0.9f, -1.0f), kWidth, kHeight);
  const bc::TexturePtr relaxed = FightReplayPanel::drawPlot(steadyFight(0.9f, 0.0f), kWidth, kHeight);
  const bc::TexturePtr switched = FightReplayPanel::drawPlot(steadyFight(0.9f, 10.0f), kWidth, kHeight);
  ASSERT_TRUE(standard && relaxed && switched);
  const BandColours colours(*standard);
  ASSERT_GT(distance(colours.good, colours.neutral), 40);
  ASSERT_GT(distance(colours.neutral, colours.bad), 40);

  struct Row {
    const char* plot;
    const bc::Texture& texture;
    int x;
    float value;
    const char* band;
  };
  // x 100 is 1.7 s into the span, x 800 13.6 s: before and after a switch at 10 s.
  const Row rows[] = {
      {"standard", *standard, 800, 0.35f, "neutral"}, {"standard", *standard, 800, 0.25f, "bad"},
      {"relaxed", *relaxed, 100, 0.35f, "good"},      {"relaxed", *relaxed, 100, 0.25f, "neutral"},
      {"relaxed", *relaxed, 800, 0.15f, "bad"},       {"relaxed", *relaxed, 800, 0.65f, "good"},
      {"switched", *switched, 100, 0.35f, "neutral"}, {"switched", *switched, 100, 0.25f, "bad"},
      {"switched", *switched, 800, 0.35f, "good"},    {"switched", *switched, 800, 0.25f, "neutral"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(colours.name(colourAt(row.texture, row.x, row.value)), row.band)
        << row.plot << " plot at x " << row.x << ", value " << row.value;
}

TEST(FightReplayBands, TheSummaryJudgesByTheBandsInUse) {
  // 0.35 is below the standard good band and inside the relaxed one.
  const FightSummary standard = summarise(steadyFight(0.35f, -1.0f));
  const FightSummary relaxed = summarise(steadyFight(0.35f, 0.0f));
  const FightSummary switched = summarise(steadyFight(0.35f, 10.0f));
  EXPECT_NEAR(standard.inGoodBand, 0.0f, 0.01f);
  EXPECT_NEAR(standard.longestBelow, 15.0f, 0.05f);
  EXPECT_NEAR(relaxed.inGoodBand, 1.0f, 0.01f);
  EXPECT_NEAR(relaxed.longestBelow, 0.0f, 0.01f);
  EXPECT_NEAR(switched.inGoodBand, 5.0f / 15.0f, 0.01f);
  EXPECT_NEAR(switched.longestBelow, 10.0f, 0.05f);
}

}  // namespace
}  // namespace brine
