#pragma once
// The play scene's rules that do not need a scene: the catch indicator's bands, the clock's
// label, the task pick, the rod advantage, the stronger line and the level's environment.
// GamePlay and Timer call these, and tests check them without building a scene.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/Enums.h"
#include "data/LevelObjective.h"

namespace brine {

// Bands of the catch indicator value: the good and bad bands include their ends. Good is
// [goodLow, goodHigh]; bad is at or below badLow and at or above badHigh; neutral between.
enum class CatchBand { Good, Neutral, Bad };
struct CatchBandEdges {
  float goodLow = 0.4f;
  float goodHigh = 0.6f;
  float badLow = 0.3f;
  float badHigh = 0.7f;
  bool operator==(const CatchBandEdges&) const = default;
};
inline constexpr CatchBandEdges kStandardBands{};
inline constexpr CatchBandEdges kRelaxedBands{0.3f, 0.7f, 0.2f, 0.8f};
CatchBand catchBand(float indicator, const CatchBandEdges& edges = kStandardBands);

// The bar's five bands from the bottom (bad, neutral, good, neutral, bad), as spans of the value.
struct BandSpan {
  float from, to;
};
std::array<BandSpan, 5> bandSpans(const CatchBandEdges& edges);

// How forgiving the fight is: the bands, the pull's sweep speed as a share of the level's, the
// rate strain grows at and whether strain may tear the line. The standard fight is the default;
// the relaxed fight widens the bands, slows the pull to 0.6 and halves the strain. The clock,
// prices and rewards never change with it.
struct FightTolerances {
  CatchBandEdges bands = kStandardBands;
  float sweepSpeed = 1.0f;
  float strainRate = 1.0f;
  bool lineCanTear = true;
};
FightTolerances fightTolerances(bool relaxedFight, bool noLineBreaks);

// A level's difficulty never drops below this through stronger lines, so the fish always pulls.
inline constexpr float kMinimumDifficulty = 0.1f;

// "mm:ss" with at least two digits each; whole minutes from the truncated seconds, seconds
// rounded, a rounded "60" carried into the minutes (119.6 reads "02:00"). A negative time reads
// "00:00". Writes into `out` (at least 16 characters) and returns its length, so the clock can
// refresh its label every frame without allocating.
int formatClock(float seconds, char* out, int capacity);

// One index, drawn uniformly with bc::Random, among the tasks still open (collectedFish below
// totalFish); -1 when every task is finished.
int pickOpenTask(const LevelObjective& level);

// When the chosen rod is ahead of the level (rod value above the level number minus one), the
// working copy takes the following level's table entry, 5 % less difficulty and a tenth more
// tear time per rod of advantage. Returns whether the copy changed.
bool applyRodAdvantage(LevelObjective& level, std::span<const LevelObjective> table, FishingRod chosenRod);

// A stronger line bought: difficulty down by `decrease` (never below kMinimumDifficulty), tear
// time up by twice `decrease`.
void applyStrongerLine(LevelObjective& level, float decrease);

// The sky and the environment pieces ("Environment/" + name) a level is played in. Levels
// outside 1..21 have none and keep the scene's sky (skyIndex -1).
struct LevelEnvironment {
  int skyIndex = -1;
  std::array<std::string_view, 4> pieces{};
  int pieceCount = 0;
};
LevelEnvironment levelEnvironment(int32_t levelNumber);

}  // namespace brine
