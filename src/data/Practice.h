#pragma once
// The practice pond's level: the fish of one kind as the first level that asks for it fights it
// (its difficulty, tear time, bait and size), one fish at a time, marked as practice.
#include <optional>
#include <span>

#include "data/LevelObjective.h"

namespace brine {

// Nothing when no playable level has this fish.
std::optional<LevelObjective> practiceLevel(std::span<const LevelObjective> table, FishType fish);

}  // namespace brine
