#include <gtest/gtest.h>

#include <memory>
#include <optional>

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

TEST(DeepCopy, HoldersCopyTheirRecordOrStayEmpty) {
  const std::optional<LevelObjective> none;
  EXPECT_FALSE(DeepCopy(none).has_value());
  EXPECT_EQ(DeepCopy(std::shared_ptr<LevelObjective>()), nullptr);
  EXPECT_EQ(DeepCopy(std::unique_ptr<ObjectiveTask>()), nullptr);

  ObjectiveTask task;
  task.totalFish = 3;
  const auto shared = std::make_shared<ObjectiveTask>(task);
  const std::shared_ptr<ObjectiveTask> copy = DeepCopy(shared);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), shared.get());
  copy->collectedFish = 2;
  EXPECT_EQ(shared->collectedFish, 0);

  std::optional<ObjectiveTask> held = task;
  std::optional<ObjectiveTask> heldCopy = DeepCopy(held);
  heldCopy->collectedFish = 1;
  EXPECT_EQ(held->collectedFish, 0);
}

}  // namespace
}  // namespace brine
