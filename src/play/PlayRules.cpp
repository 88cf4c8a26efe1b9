/*
 * Computes the play scene's decisions from plain values, keeping no state between calls. Most
 * functions return a result and leave their input alone; applyRodAdvantage and applyStrongerLine
 * change the level they are given. pickOpenTask also draws from the shared random generator, so
 * its result differs from call to call.
 */
#include "play/PlayRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace brine {

CatchBand catchBand(float c, const CatchBandEdges& edges) {
  if (c >= edges.goodLow && c <= edges.goodHigh) return CatchBand::Good;
  if (c <= edges.badLow || c >= edges.badHigh) return CatchBand::Bad;
  return CatchBand::Neutral;
}

std::array<BandSpan, 5> bandSpans(const CatchBandEdges& e) {
  return {{{0.0f, e.badLow}, {e.badLow, e.goodLow}, {e.goodLow, e.goodHigh}, {e.goodHigh, e.badHigh}, {e.badHigh, 1.0f}}};
}

FightTolerances fightTolerances(bool relaxedFight, bool noLineBreaks) {
  FightTolerances t;
  if (relaxedFight) {
    t.bands = kRelaxedBands;
    t.sweepSpeed = 0.6f;
    t.strainRate = 0.5f;
  }
  // Independent of the relaxed fight: either option can be on without the other.
  t.lineCanTear = !noLineBreaks;
  return t;
}

int formatClock(float seconds, char* out, int capacity) {
  if (!(seconds > 0.0f)) seconds = 0.0f;  // also a NaN from a broken remote value
  // Capping before the conversion to int keeps huge or infinite times within what the label can
  // show.
  seconds = std::min(seconds, LevelObjective::kLongestSeconds);
  int whole = static_cast<int>(seconds);
  int minutes = whole / 60;
  int secs = static_cast<int>(std::lround(std::fmod(seconds, 60.0f)));
  // For 119.6 the remainder 59.6 rounds to 60, so the minutes become 1 + 1 and the seconds 0.
  // Without this the label would read "01:60".
  if (secs == 60) {
    minutes = static_cast<int>(seconds / 60.0f) + 1;
    secs = 0;
  }
  int n = std::snprintf(out, static_cast<std::size_t>(capacity), "%02d:%02d", minutes, secs);
  // snprintf reports the length it wanted, which can exceed what fitted, so the result is held to
  // the characters really written.
  return std::clamp(n, 0, capacity - 1);
}

// Counts the open tasks, draws a number below that count, then walks to that open task. With tasks
// 0, 2 and 3 open and a draw of 1, task 0 lowers the draw to 0 and index 2 is returned; finished
// tasks never lower it.
int pickOpenTask(const LevelObjective& level) {
  int open = 0;
  for (const auto& t : level.allTask)
    if (t.isOpen()) ++open;
  if (open == 0) return -1;
  int pick = bc::Random::range(0, open);
  for (int i = 0; i < static_cast<int>(level.allTask.size()); ++i)
    if (level.allTask[static_cast<std::size_t>(i)].isOpen() && pick-- == 0) return i;
  return -1;
}

bool applyRodAdvantage(LevelObjective& level, std::span<const LevelObjective> table, FishingRod chosenRod) {
  const int rod = static_cast<int>(chosenRod);
  const int n = level.levelnumber;
  if (rod <= n - 1) return false;
  if (n < 0 || n >= static_cast<int>(table.size())) {
    bc::logLine("Rod advantage skipped: level " + std::to_string(n) + " has no following level in the table");
    return false;
  }
  // Level numbers start at 1 and the table at 0, so index n is already the following level.
  const LevelObjective& next = table[static_cast<std::size_t>(n)];
  // A rod equal to the level number counts as one step ahead. For level 3 and rod 4 it is 2: a
  // next difficulty of 2.0 becomes 1.8, and the tear time gains 0.4. Both fields are assigned from
  // the table, so a stronger line applied earlier would be lost.
  const float ahead = static_cast<float>(rod - n + 1);
  level.difficulty = next.difficulty - next.difficulty / 20.0f * ahead;
  level.torn_Time = next.torn_Time + next.difficulty / 20.0f * 2.0f * ahead;
  return true;
}

void applyStrongerLine(LevelObjective& level, float decrease) {
  level.difficulty = std::max(kMinimumDifficulty, level.difficulty - decrease);
  level.torn_Time += decrease * 2.0f;
}

LevelEnvironment levelEnvironment(int32_t n) {
  // The array holds four names and the index is not checked, so no list below may be longer. The
  // views stay valid because they point at string literals.
  auto make = [](int sky, std::initializer_list<std::string_view> names) {
    LevelEnvironment e;
    e.skyIndex = sky;
    for (auto name : names) e.pieces[static_cast<std::size_t>(e.pieceCount++)] = name;
    return e;
  };
  switch (n) {
    case 1: case 15: case 20: return make(2, {"OceanHeavy", "Clouds_Heavy", "fishingBoat", "Wind"});
    case 2: return make(1, {"OceanSmooth"});
    case 3: case 6: return make(0, {"OceanSmooth", "Hill"});
    case 4: return make(2, {"OceanHeavy", "Snow_Heavy", "fishingBoat"});
    case 5: return make(3, {"OceanSmooth"});
    case 7: return make(1, {"OceanSmooth", "iceberg"});
    case 8: case 10: return make(4, {"OceanSmooth", "iceberg", "LightSnow"});
    case 9: return make(4, {"OceanSmooth", "Hill2", "Wind"});
    case 11: return make(2, {"OceanHeavy", "Clouds_Heavy", "fishingBoat"});
    case 12: return make(3, {"OceanHeavy", "Hill"});
    case 13: return make(2, {"OceanHeavy", "OnlyCloud"});
    case 14: return make(2, {"OceanHeavy", "OnlyCloud", "Wind"});
    case 16: return make(2, {"OceanHeavy", "Snow_Heavy", "fishingBoat", "OnlyCloud"});
    case 17: return make(1, {"OceanSmooth", "iceberg", "LightSnow"});
    case 18: return make(3, {"OceanSmooth", "Hill"});
    case 19: return make(1, {"OceanSmooth", "iceberg", "Snow_Heavy", "Wind"});
    case 21: return make(2, {"OceanSmooth", "Clouds_Heavy", "Wind"});
    default: return {};
  }
}

}  // namespace brine
