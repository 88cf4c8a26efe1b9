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

// Bands of the catch indicator value: the good and bad bands include their ends.
enum class CatchBand { Good, Neutral, Bad };
CatchBand catchBand(float indicator);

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
