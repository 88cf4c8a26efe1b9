// The fight's accounting over frames of indicator values. The frame time of most rows is 1/64 s,
// which sums without rounding, so every figure below is exact and each limit is met on the frame
// the rule says.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "play/FightTally.h"

namespace brine {
namespace {

constexpr float kGood = 0.5f, kNeutral = 0.35f, kLow = 0.1f, kHigh = 0.9f;
constexpr float kStep = 1.0f / 64.0f;

struct Span {
  int frames;
  float indicator;
};

struct Totals {
  float good, bad, strain;
  int multiplier, announcedSteps, penalisedSeconds;
  int announcements, penalties, tears, badBandFrames;
  bool landed;
};

struct Row {
  const char* name;
  std::vector<Span> spans;
  Totals expected;
  float strainLimit = 100.0f;
  bool countBad = true;  // false while a lesson runs
  float dt = kStep;
};

// Plays the spans as the play scene does: each frame its update looks at the indicator, then its
// routine pass counts the steps asked for in earlier frames.
Totals play(const Row& row) {
  FightTally tally;
  tally.strainLimit = row.strainLimit;
  Totals t{};
  std::int64_t frame = 0;
  for (const Span& span : row.spans)
    for (int i = 0; i < span.frames; ++i) {
      ++frame;
      tally.watchGood(span.indicator, frame);
      t.badBandFrames += tally.watchBad(span.indicator, row.dt, frame, row.countBad);
      while (tally.takeDueGood(frame)) t.announcements += tally.countGood(row.dt);
      while (tally.takeDueBad(frame)) {
        const FightTally::BadStep step = tally.countBad(row.dt);
        t.penalties += step.penalised;
        t.tears += step.torn;
      }
    }
  t.good = tally.goodTime;
  t.bad = tally.badTime;
  t.strain = tally.strain;
  t.multiplier = tally.multiplier();
  t.announcedSteps = tally.announcedSteps;
  t.penalisedSeconds = tally.penalisedSeconds;
  t.landed = tally.landed();
  return t;
}

TEST(FightTally, FramesOfTheIndicatorGiveTheGoodAndBadTimeStrainAndMultiplier) {
  // Totals: good, bad, strain, multiplier, announced steps, penalised seconds, announcements,
  // penalties, tears, frames in the bad band, landed.
  const Row rows[] = {
      {"a good frame is counted in the next frame", {{128, kGood}}, {127 * kStep, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
      {"the ends of the good band count", {{65, 0.4f}, {64, 0.6f}}, {2.0f, 0, 0, 1, 0, 0, 0, 0, 0, 0, false}},
      {"the neutral bands count nothing", {{100, kNeutral}, {100, 0.65f}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
      // Announced past 2 s (step 129) and past 4 s (step 257), each once.
      {"a multiplier step for every two seconds of good time", {{300, kGood}}, {299 * kStep, 0, 0, 2, 2, 0, 2, 0, 0, 0, false}},
      {"exactly 2 s of good time is no step yet", {{129, kGood}}, {2.0f, 0, 0, 1, 0, 0, 0, 0, 0, 0, false}},
      {"ten seconds of good time land the fish", {{641, kGood}}, {10.0f, 0, 0, 5, 4, 0, 4, 0, 0, 0, true}},
      {"a frame short of ten seconds does not", {{640, kGood}}, {639 * kStep, 0, 0, 4, 4, 0, 4, 0, 0, 0, false}},
      {"bad time strains the line in either red band", {{65, kLow}, {64, kHigh}}, {0, 2.0f, 2.0f, 0, 0, 0, 0, 0, 0, 129, false}},
      // Good 200 steps (3.125 s, one step announced); the 65th bad step passes 1 s and takes
      // 2 s of good time and the announced step; at 2 s of bad time good time is 1.125, too
      // little to lose more.
      {"each whole second of bad time costs two of good while good is above two",
       {{200, kGood}, {140, kLow}},
       {1.125f, 139 * kStep, 139 * kStep, 0, 0, 1, 1, 1, 0, 140, false}},
      {"no penalty while good time is two seconds or less",
       {{128, kGood}, {140, kHigh}},
       {2.0f, 139 * kStep, 139 * kStep, 1, 0, 0, 0, 0, 0, 140, false}},
      // 63 bad steps, then in the first neutral frame the strain relaxes before the 64th bad
      // step is counted; 63 more neutral frames take 63/128 off.
      {"strain relaxes at half speed outside the bad band", {{64, kLow}, {64, kNeutral}}, {0, 1.0f, 0.5f, 0, 0, 0, 0, 0, 0, 64, false}},
      {"strain relaxes no further than 0", {{1, kLow}, {10, kGood}}, {9 * kStep, kStep, 0, 0, 0, 0, 0, 0, 0, 1, false}},
      // A strain of exactly 0.5 holds (32 steps); the 33rd tears, and again 33 steps later.
      {"the line tears when the strain passes its limit, and strain starts again",
       {{80, kLow}},
       {0, 79 * kStep, 13 * kStep, 0, 0, 0, 0, 0, 2, 80, false},
       0.5f},
      {"a lesson counts no bad time but the band still shows", {{100, kLow}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 100, false}, 0.5f, false},
      // At 60 frames a second the sums round, so good time passes 2 s and 4 s a step or so off.
      {"five seconds at 60 frames a second", {{301, kGood}}, {5.0f, 0, 0, 2, 2, 0, 2, 0, 0, 0, false}, 100.0f, true, 1.0f / 60.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Totals got = play(row);
    const Totals& want = row.expected;
    EXPECT_NEAR(got.good, want.good, 1e-4f);
    EXPECT_NEAR(got.bad, want.bad, 1e-4f);
    EXPECT_NEAR(got.strain, want.strain, 1e-4f);
    EXPECT_EQ(got.multiplier, want.multiplier);
    EXPECT_EQ(got.announcedSteps, want.announcedSteps);
    EXPECT_EQ(got.penalisedSeconds, want.penalisedSeconds);
    EXPECT_EQ(got.announcements, want.announcements);
    EXPECT_EQ(got.penalties, want.penalties);
    EXPECT_EQ(got.tears, want.tears);
    EXPECT_EQ(got.badBandFrames, want.badBandFrames);
    EXPECT_EQ(got.landed, want.landed);
  }
}

// The ring round the multiplier empties toward the landing and fills on a bad step.
TEST(FightTally, TheRingShowsTheLandingStillToGo) {
  FightTally tally;
  tally.countGood(2.5f);
  EXPECT_FLOAT_EQ(tally.ringAfterGood(), 0.75f);
  tally.countGood(8.0f);
  EXPECT_FLOAT_EQ(tally.ringAfterGood(), 0.0f);
  tally.countBad(0.5f);
  EXPECT_FLOAT_EQ(tally.ringAfterBad(), 1.0f);
}

// A step asked for waits for a later frame's pass, however late that comes, and none is lost.
TEST(FightTally, AStepIsCountedOnlyInALaterFrame) {
  FightTally tally;
  tally.watchGood(kGood, 5);
  EXPECT_FALSE(tally.takeDueGood(5));
  tally.watchGood(kGood, 6);
  EXPECT_TRUE(tally.takeDueGood(7));
  EXPECT_TRUE(tally.takeDueGood(7));
  EXPECT_FALSE(tally.takeDueGood(7));
  EXPECT_FALSE(tally.takeDueBad(7));
}

}  // namespace
}  // namespace brine
