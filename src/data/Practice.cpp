/*
 * Builds a one-task, one-fish copy of the first playable level, in table order, that has an open
 * task for the wanted fish, leaving the table unchanged.
 */
#include "data/Practice.h"

#include "data/LevelTable.h"

namespace brine {

std::optional<LevelObjective> practiceLevel(std::span<const LevelObjective> table, FishType fish) {
  for (const LevelObjective& level : table) {
    if (level.levelnumber < 1 || level.levelnumber > kPlayableLevelCount) continue;
    for (const ObjectiveTask& task : level.allTask) {
      if (task.fishtype != fish || !task.isOpen()) continue;
      LevelObjective practice = level;
      practice.practice = true;
      // The loop's task belongs to the table's level, not to this copy, so replacing the copy's
      // list leaves it valid.
      practice.allTask = {task};
      practice.allTask[0].totalFish = 1;
      practice.allTask[0].collectedFish = 0;
      practice.levelstatus.clear();
      return practice;
    }
  }
  return std::nullopt;
}

}  // namespace brine
