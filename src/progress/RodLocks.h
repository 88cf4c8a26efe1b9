#pragma once
// Progress gates on the rod choice. Three strong rods are held back until the player has come far
// enough; the change-rod button only appears when the level's list offers a real choice at the
// player's progress. Both take the highest level finished so far (the stored last level, 0 for a
// new player).
#include <cstdint>

#include "data/Enums.h"

namespace brine {

// COPPER_FISHING_ROD until level 5 is finished, GOBLIN_ROD until level 11, TRIGGER_ROD until
// level 17; every other rod is always available.
bool isRodHeldBack(FishingRod rod, int32_t highestFinishedLevel);

// Hidden for an empty list, and for lists of 4, 3 or 2 rods until levels 5, 11 or 17 are finished.
bool isChangeRodButtonShown(int32_t usableRodCount, int32_t highestFinishedLevel);

}  // namespace brine
