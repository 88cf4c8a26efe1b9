#pragma once
// What the player owns and how far they have come, as the store holds it. A rod or bait is owned
// when its key holds exactly 1; a key that was never written reads 0.
#include <cstdint>
#include <string_view>

#include "data/Enums.h"

namespace brine {

bool isOwned(std::string_view ownershipKey);
bool isRodOwned(FishingRod rod);
bool isBaitOwned(BiatType bait);
// The highest level number finished so far (0 for a new player).
int32_t highestFinishedLevel();

// Prices from the level controller; a rod or bait the list does not reach costs 0.
int32_t rodPriceOf(FishingRod rod);
int32_t baitPriceOf(BiatType bait);

}  // namespace brine
