// The eased fight's accounting: the relaxed bands count good and bad time where the standard ones
// do not, strain grows at the tolerances' rate, and with no line breaks it never tears. Frame
// time 1/64 s, so every figure is exact.
#include <gtest/gtest.h>

#include <vector>

#include "play/FightTally.h"
#include "play/PlayRules.h"

namespace brine {
namespace {

constexpr float kStep = 1.0f / 64.0f;

struct Row {
  const char* name;
  FightTolerances tolerances;
  float indicator;
  int frames;
  float strainLimit;
  float good, bad, strain;
  int tears;
};

TEST(FightTolerance, TheBandsTheStrainRateAndTheTearFollowTheTolerances) {
  const FightTolerances standard = fightTolerances(false, false);
  const FightTolerances relaxed = fightTolerances(true, false);
  const FightTolerances unbreakable = fightTolerances(false, true);
  // 65 frames: the first only asks for a step, so 64 are counted: one second.
  const Row rows[] = {
      {"0.65 is neutral in the standard fight", standard, 0.65f, 65, 100.0f, 0.0f, 0.0f, 0.0f, 0},
      {"0.65 is good in the relaxed fight", relaxed, 0.65f, 65, 100.0f, 1.0f, 0.0f, 0.0f, 0},
      {"0.25 is bad in the standard fight", standard, 0.25f, 65, 100.0f, 0.0f, 1.0f, 1.0f, 0},
      {"0.25 is neutral in the relaxed fight", relaxed, 0.25f, 65, 100.0f, 0.0f, 0.0f, 0.0f, 0},
      {"relaxed strain grows at half rate", relaxed, 0.1f, 65, 100.0f, 0.0f, 1.0f, 0.5f, 0},
      {"standard strain tears past its limit", standard, 0.1f, 65, 0.75f, 0.0f, 1.0f, 0.234375f, 1},
      {"relaxed strain needs twice the time to tear", relaxed, 0.1f, 65, 0.75f, 0.0f, 1.0f, 0.5f, 0},
      {"no line breaks never tears", unbreakable, 0.1f, 65, 0.25f, 0.0f, 1.0f, 1.0f, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FightTally tally;
    tally.strainLimit = row.strainLimit;
    tally.tolerances = row.tolerances;
    int tears = 0;
    for (std::int64_t frame = 1; frame <= row.frames; ++frame) {
      tally.watchGood(row.indicator, frame);
      tally.watchBad(row.indicator, kStep, frame, true);
      while (tally.takeDueGood(frame)) tally.countGood(kStep);
      while (tally.takeDueBad(frame)) tears += tally.countBad(kStep).torn;
    }
    EXPECT_FLOAT_EQ(tally.goodTime, row.good);
    EXPECT_FLOAT_EQ(tally.badTime, row.bad);
    EXPECT_FLOAT_EQ(tally.strain, row.strain);
    EXPECT_EQ(tears, row.tears);
  }
}

}  // namespace
}  // namespace brine
