/*
 * Checks two progress rules as tables: which rods are held back, and when the button for changing
 * rods appears. Both depend on the highest finished level, and both change at levels 5, 11 and 17.
 */
#include <gtest/gtest.h>

#include "progress/RodLocks.h"

namespace brine {
namespace {

TEST(RodLocks, ThreeRodsWaitForProgress) {
  struct Case {
    FishingRod rod;
    int32_t highestFinished;
    bool heldBack;
  };
  // Each threshold is pinned from both sides, as with copper at 4 and 5. The last four rods are
  // free from level 0.
  const Case cases[] = {
      {FishingRod::COPPER_FISHING_ROD, 0, true},  {FishingRod::COPPER_FISHING_ROD, 4, true},
      {FishingRod::COPPER_FISHING_ROD, 5, false}, {FishingRod::GOBLIN_ROD, 10, true},
      {FishingRod::GOBLIN_ROD, 11, false},        {FishingRod::TRIGGER_ROD, 16, true},
      {FishingRod::TRIGGER_ROD, 17, false},       {FishingRod::TRIGGER_ROD, 20, false},
      {FishingRod::GOLD_FISHING_ROD, 0, false},   {FishingRod::MAX_LOOP_ROD, 0, false},
      {FishingRod::OLD_FISHING_ROD, 0, false},    {FishingRod::FIXTURES_ROD, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isRodHeldBack(c.rod, c.highestFinished), c.heldBack)
        << enumName(c.rod) << " after level " << c.highestFinished;
}

TEST(RodLocks, ChangeRodButtonNeedsAChoiceAtThisProgress) {
  struct Case {
    int32_t usableRods, highestFinished;
    bool shown;
  };
  // The level needed falls as usable rods rise: 2 need 17, 3 need 11, 4 need 5. With none, even
  // level 20 shows nothing.
  const Case cases[] = {
      {0, 20, false}, {1, 0, true},   {4, 4, false}, {4, 5, true},  {3, 10, false},
      {3, 11, true},  {2, 16, false}, {2, 17, true}, {3, 4, false}, {5, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isChangeRodButtonShown(c.usableRods, c.highestFinished), c.shown)
        << c.usableRods << " rods after level " << c.highestFinished;
}

}  // namespace
}  // namespace brine
