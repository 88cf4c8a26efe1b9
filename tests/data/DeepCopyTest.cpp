/*
 * Makes two working copies of one level entry, changes the first and checks that neither the
 * second nor the table notices.
 */
#include <gtest/gtest.h>

#include "RealTable.h"
#include "data/DeepCopy.h"

namespace brine {
namespace {

TEST(DeepCopy, WorkingCopiesShareNothingWithEachOtherOrTheTable) {
  const LevelObjective* entry = test::realTable().level(3);
  ASSERT_NE(entry, nullptr);
  const LevelObjective before = *entry;

  LevelObjective first = DeepCopy(*entry);
  LevelObjective second = DeepCopy(*entry);
  ASSERT_EQ(first, *entry);

  // Besides plain fields, the task list and the rod list are changed, since containers are where a
  // shallow copy would share.
  first.allTask[0].collectedFish += 1;
  first.allTask[0].underwaterStatus = true;
  first.totaltime = 12.5f;
  first.difficulty -= 0.5f;
  first.torn_Time += 1.0f;
  first.listOfFishingRodThatCanbeUsed.push_back(FishingRod::TRIGGER_ROD);
  first.levelstatus = "Task Complete";

  EXPECT_EQ(second, before);
  EXPECT_EQ(*entry, before);
  EXPECT_EQ(second.allTask[0].collectedFish, 0);
}

}  // namespace
}  // namespace brine
