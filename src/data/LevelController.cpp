/*
 * Holds the points total, the table data and the level in play. applyTable fills the table fields,
 * LevelButtonClicked copies one entry into the working level, and currentPlayTask looks into that
 * copy through playTaskIndex. The points member mirrors the store: setPoints writes both, while
 * reloadPoints and addPoints refresh it from the stored side.
 */
#include "data/LevelController.h"

#include <charconv>

#include "data/DeepCopy.h"
#include "data/LevelTable.h"
#include "data/StoredCounters.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {
// 96 reads "96" and 163.5 reads "163.5", as a device reports its density.
std::string shortestText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  // to_chars writes no terminating zero, so the text is built from its two ends.
  return std::string(buffer, end);
}
}  // namespace

void LevelController::setPoints(int32_t value) {
  points = value;
  bc::Prefs::setInt(Utility::POINTS, value);
}

void LevelController::reloadPoints() { points = bc::Prefs::getInt(Utility::POINTS, 0); }

int32_t LevelController::addPoints(int32_t earned) {
  points = addToStored(Utility::POINTS, earned);
  return points;
}

void LevelController::LevelButtonClicked(int index) {
  // Before applyTable has run the table is empty and every index is refused.
  if (index < 1 || index > static_cast<int>(allLevelObjective.size())) {
    bc::logLine("LevelButtonClicked: there is no level " + std::to_string(index) + " in a table of " +
                std::to_string(allLevelObjective.size()));
    return;
  }
  currentlevelObjective = DeepCopy(allLevelObjective[static_cast<std::size_t>(index - 1)]);
  // These values belong to the previous copy; a kept index could point at a task of the new level.
  playTaskIndex = -1;
  strongerLineCut = 0.0f;
  levelAssisted = false;
}

WeightRange LevelController::fishWeightRange(FishType kind) const {
  const auto i = static_cast<std::size_t>(kind);
  // A kind beyond the list, or a negative one turned huge by the cast, gets the fallback.
  return i < fishWeights.size() ? fishWeights[i] : WeightRange{1.0f, 1.0f};
}

const ObjectiveTask* LevelController::currentPlayTask() const {
  const auto& tasks = currentlevelObjective.allTask;
  if (playTaskIndex < 0 || playTaskIndex >= static_cast<int32_t>(tasks.size())) return nullptr;
  // Points into the working copy, so do not keep it across LevelButtonClicked.
  return &tasks[static_cast<std::size_t>(playTaskIndex)];
}

void LevelController::applyTable(const GameTable& table) {
  allLevelObjective = table.levels;
  priceRod = table.rodPrices;
  priceBiat = table.baitPrices;
  tutorialTextList = table.tutorialTexts;
  fishWeights = table.fishWeights;
}

void LevelController::awake() {
  // A duplicate reads and logs too before it goes; it touches only itself.
  const float dpi = bc::screen().dpi;
  reloadPoints();
  bc::logLine(shortestText(dpi) + "screenddpi");
  if (instance && instance.get() != this) {
    // Leaving before the assignment below keeps the first controller as the instance.
    bc::destroy(&gameObject());
    return;
  }
  instance = this;
  bc::dontDestroyOnLoad(&gameObject());
}

}  // namespace brine
