/*
 * Checks the fight, clock, task, rod and level-look rules by calling them directly, with no scene
 * built and no frames run. Most tests walk a table of inputs and expected results, and print the
 * failing input or level where the check itself would not show it. The rod test reads the real
 * level table from the content folder, while the others make up their own values. The tests hand
 * nothing to each other, and the one that draws random numbers seeds the generator itself first.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>

#include "data/LevelTable.h"
#include "play/PlayRules.h"
#include "platform/core/Random.h"

namespace brine {
namespace {

// The ends are inclusive: 0.3 and 0.7 are still bad, 0.4 and 0.6 already good, and a hair beyond
// each falls to neutral. 1.02 shows that a value past the end of the bar stays bad.
TEST(CatchBand, EndsOfTheGoodAndBadBandsBelongToThem) {
  struct Case {
    float c;
    CatchBand band;
  };
  const Case cases[] = {{0.0f, CatchBand::Bad},      {0.3f, CatchBand::Bad},     {0.3001f, CatchBand::Neutral},
                        {0.3999f, CatchBand::Neutral}, {0.4f, CatchBand::Good},  {0.5f, CatchBand::Good},
                        {0.6f, CatchBand::Good},     {0.6001f, CatchBand::Neutral}, {0.6999f, CatchBand::Neutral},
                        {0.7f, CatchBand::Bad},      {1.02f, CatchBand::Bad}};
  for (const Case& c : cases) EXPECT_EQ(catchBand(c.c), c.band) << c.c;
}

// The good band gains 0.1 on each side and the bad bands give up as much, so neutral keeps its
// width. 0.3 is bad by the standard edges and good by these.
TEST(CatchBand, TheRelaxedEdgesWidenEveryBand) {
  struct Case {
    float c;
    CatchBand band;
  };
  const Case cases[] = {{0.2f, CatchBand::Bad},     {0.2001f, CatchBand::Neutral}, {0.2999f, CatchBand::Neutral},
                        {0.3f, CatchBand::Good},    {0.7f, CatchBand::Good},       {0.7001f, CatchBand::Neutral},
                        {0.7999f, CatchBand::Neutral}, {0.8f, CatchBand::Bad}};
  for (const Case& c : cases) EXPECT_EQ(catchBand(c.c, kRelaxedBands), c.band) << c.c;
}

// The spans run bad, neutral, good, neutral, bad from 0 to 1. Exact equality is meant here: a gap
// or overlap would let the drawn bar disagree with the band the indicator is judged by.
TEST(CatchBand, TheBarsSpansMeetAtTheEdgesInUse) {
  for (const CatchBandEdges& edges : {kStandardBands, kRelaxedBands}) {
    const std::array<BandSpan, 5> spans = bandSpans(edges);
    EXPECT_EQ(spans[0].from, 0.0f);
    EXPECT_EQ(spans[4].to, 1.0f);
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_EQ(spans[i].from, spans[i - 1].to);
    EXPECT_EQ(spans[2].from, edges.goodLow);
    EXPECT_EQ(spans[2].to, edges.goodHigh);
    EXPECT_EQ(spans[0].to, edges.badLow);
    EXPECT_EQ(spans[4].from, edges.badHigh);
  }
}

// The two switches are independent: relaxed moves the bands, the sweep speed and the strain rate,
// while noBreaks alone decides whether the line can tear.
TEST(FightTolerances, OnlyTheSwitchedOnEasingsChange) {
  struct Case {
    bool relaxed, noBreaks;
    float goodLow, sweep, strainRate;
    bool canTear;
  };
  const Case cases[] = {{false, false, 0.4f, 1.0f, 1.0f, true},
                        {true, false, 0.3f, 0.6f, 0.5f, true},
                        {false, true, 0.4f, 1.0f, 1.0f, false},
                        {true, true, 0.3f, 0.6f, 0.5f, false}};
  for (const Case& c : cases) {
    const FightTolerances t = fightTolerances(c.relaxed, c.noBreaks);
    EXPECT_EQ(t.bands.goodLow, c.goodLow);
    EXPECT_EQ(t.sweepSpeed, c.sweep);
    EXPECT_EQ(t.strainRate, c.strainRate);
    EXPECT_EQ(t.lineCanTear, c.canTear);
  }
}

// Seconds are rounded before they are split into minutes, so 119.6 becomes 120 and reads 02:00,
// not 01:60. The ceiling is 86400 seconds, which is 1440 minutes.
TEST(ClockLabel, MinutesAndSecondsWithTheCarryAndNoNegativeTime) {
  struct Case {
    float seconds;
    const char* label;
  };
  const Case cases[] = {{95.0f, "01:35"}, {95.3f, "01:35"}, {45.0f, "00:45"}, {600.0f, "10:00"},
                        {119.6f, "02:00"}, {59.6f, "01:00"}, {0.4f, "00:00"}, {0.0f, "00:00"},
                        {-0.016f, "00:00"}, {-75.0f, "00:00"}, {5999.0f, "99:59"},
                        // beyond a day (a hostile remote value) the clock shows a day
                        {3.4e38f, "1440:00"}, {std::numeric_limits<float>::infinity(), "1440:00"}};
  for (const Case& c : cases) {
    char text[16];
    // The string is built from the returned length, so a wrong count fails the test as surely as
    // wrong text.
    int n = formatClock(c.seconds, text, sizeof text);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(n)), c.label) << c.seconds;
  }
  // NaN is false in every ordered comparison, so limits that handle the infinite case need not
  // catch it.
  char text[16];
  int n = formatClock(std::numeric_limits<float>::quiet_NaN(), text, sizeof text);
  EXPECT_EQ(std::string(text, static_cast<std::size_t>(n)), "00:00");
}

ObjectiveTask task(int total, int collected) {
  ObjectiveTask t;
  t.totalFish = total;
  t.collectedFish = collected;
  return t;
}

TEST(TaskPick, OnlyUnfinishedTasksAreEverPicked) {
  struct Case {
    std::vector<ObjectiveTask> tasks;
    std::set<int> expected;
  };
  const Case cases[] = {
      {{task(2, 0), task(1, 0), task(3, 1)}, {0, 1, 2}},
      {{task(2, 2), task(1, 0), task(3, 3)}, {1}},      // the last open task is always the one
      {{task(1, 1), task(1, 1), task(2, 1)}, {2}},
      {{task(0, 0), task(2, 1)}, {1}},                  // a task of no fish is finished from the start
      {{task(1, 1), task(0, 0)}, {-1}},                 // nothing open: no pick
  };
  // A fixed seed makes the draws the same on every run.
  bc::Random::seed(7);
  for (const Case& c : cases) {
    LevelObjective level;
    level.allTask = c.tasks;
    // Comparing whole sets checks both directions: no finished task is ever drawn, and each open
    // one turns up at least once in 200 draws.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(pickOpenTask(level));
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(RodAdvantage, AChosenRodAheadOfTheLevelUsesTheFollowingLevelsEntry) {
  auto loaded = loadGameTable(sourceContentFolder());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const std::vector<LevelObjective>& table = loaded.value().levels;
  struct Case {
    int level;
    int rod;
    bool changes;
  };
  // Rods count from 0 and levels from 1, so level 4's own rod is 3. Rods 2 and 3 change nothing
  // there, and rod 4 is one ahead. Level 20 with rod 19 is again a level with its own rod.
  const Case cases[] = {{1, 0, false}, {4, 3, false}, {4, 2, false}, {4, 4, true}, {4, 6, true}, {19, 19, true}, {20, 19, false}};
  for (const Case& c : cases) {
    LevelObjective copy = table[static_cast<std::size_t>(c.level - 1)];
    copy.difficulty = 9.0f;  // a value bought down by a stronger line is replaced as well
    copy.torn_Time = 1.0f;
    bool changed = applyRodAdvantage(copy, table, static_cast<FishingRod>(c.rod));
    EXPECT_EQ(changed, c.changes) << "level " << c.level << " rod " << c.rod;
    if (!c.changes) {
      EXPECT_FLOAT_EQ(copy.difficulty, 9.0f);
      continue;
    }
    // The level number used as a zero-based index lands on the following level. For level 4 with
    // rod 6, ahead is 3: difficulty becomes 0.85 of level 5's, and the tear time grows by 0.3 of
    // level 5's difficulty before that reduction.
    const LevelObjective& next = table[static_cast<std::size_t>(c.level)];
    const float ahead = static_cast<float>(c.rod - c.level + 1);
    EXPECT_FLOAT_EQ(copy.difficulty, next.difficulty * (1.0f - 0.05f * ahead));
    EXPECT_NEAR(copy.torn_Time, next.torn_Time + next.difficulty * 0.1f * ahead, 1e-5f);
  }
  // One rod ahead: 0.95 of the following level's difficulty, its tear time plus a tenth of it.
  LevelObjective four = table[3];
  applyRodAdvantage(four, table, FishingRod::BEAM_BALANCE_FISHING_ROD);
  EXPECT_FLOAT_EQ(four.difficulty, 0.95f * table[4].difficulty);
  EXPECT_FLOAT_EQ(four.torn_Time, table[4].torn_Time + 0.1f * table[4].difficulty);
  // A table that stops early is left alone rather than read past its end.
  LevelObjective lonely = table[3];
  // The span holds levels 1 to 4, so the entry level 4 would need, index 4, is just past its end.
  EXPECT_FALSE(applyRodAdvantage(lonely, std::span<const LevelObjective>(table.data(), 4), FishingRod::TRIGGER_ROD));
}

// A cut of 0.5 takes 0.5 off the difficulty and adds twice that, 1.0, to the tear time.
TEST(StrongerLine, CutsDifficultyRaisesTearTimeAndNeverReachesZero) {
  LevelObjective level;
  level.difficulty = 3.0f;
  level.torn_Time = 4.0f;
  applyStrongerLine(level, 0.5f);
  EXPECT_FLOAT_EQ(level.difficulty, 2.5f);
  EXPECT_FLOAT_EQ(level.torn_Time, 5.0f);
  // Twelve cuts would take 1.02 down to -4.98 without the floor. The tear time has no such stop:
  // it gains 1.0 on each call, even once the difficulty rests at its minimum.
  level.difficulty = 1.02f;
  for (int i = 0; i < 12; ++i) {
    applyStrongerLine(level, 0.5f);
    EXPECT_GE(level.difficulty, kMinimumDifficulty);
  }
  EXPECT_FLOAT_EQ(level.difficulty, kMinimumDifficulty);
  EXPECT_FLOAT_EQ(level.torn_Time, 5.0f + 12.0f);
}

// Levels 0 and 22 lie just outside the range and give sky index -1 with no pieces. Piece order
// counts, since the names are compared as a list.
TEST(LevelEnvironment, SkyAndPiecesByLevel) {
  struct Case {
    int level;
    int sky;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {1, 2, {"OceanHeavy", "Clouds_Heavy", "fishingBoat", "Wind"}},
      {2, 1, {"OceanSmooth"}},
      {6, 0, {"OceanSmooth", "Hill"}},
      {10, 4, {"OceanSmooth", "iceberg", "LightSnow"}},
      {16, 2, {"OceanHeavy", "Snow_Heavy", "fishingBoat", "OnlyCloud"}},
      {19, 1, {"OceanSmooth", "iceberg", "Snow_Heavy", "Wind"}},
      {21, 2, {"OceanSmooth", "Clouds_Heavy", "Wind"}},
      {0, -1, {}},
      {22, -1, {}},
  };
  for (const Case& c : cases) {
    LevelEnvironment env = levelEnvironment(c.level);
    EXPECT_EQ(env.skyIndex, c.sky) << c.level;
    std::vector<std::string> names;
    // pieceCount marks how many leading entries of pieces are in use, so the loop stops there.
    for (int i = 0; i < env.pieceCount; ++i) names.emplace_back(env.pieces[static_cast<std::size_t>(i)]);
    EXPECT_EQ(names, c.pieces) << c.level;
  }
}

}  // namespace
}  // namespace brine
