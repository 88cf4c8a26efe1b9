/*
 * Decides from the last finished level alone which rods stay locked and whether changing rods is
 * offered; it stores nothing.
 */
#include "progress/RodLocks.h"

namespace brine {

bool isRodHeldBack(FishingRod rod, int32_t highestFinishedLevel) {
  // Widened to 64 bits so that adding 1 cannot overflow. Finished 4 gives 5, still held back;
  // finished 5 gives 6, released.
  const int64_t next = int64_t{highestFinishedLevel} + 1;  // the level the player is heading for
  switch (rod) {
    case FishingRod::COPPER_FISHING_ROD:
      return next <= 5;
    case FishingRod::GOBLIN_ROD:
      return next <= 11;
    case FishingRod::TRIGGER_ROD:
      return next <= 17;
    default:
      return false;
  }
}

bool isChangeRodButtonShown(int32_t usableRodCount, int32_t highestFinishedLevel) {
  const int64_t next = int64_t{highestFinishedLevel} + 1;
  if (usableRodCount == 0) return false;
  // With 7 finished, next is 8: a list of 4 shows the button, a list of 3 hides it.
  if (next <= 5 && usableRodCount == 4) return false;
  if (next <= 11 && usableRodCount == 3) return false;
  if (next <= 17 && usableRodCount == 2) return false;
  return true;
}

}  // namespace brine
