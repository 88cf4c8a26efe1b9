#pragma once
// The designed game data: the 21 levels, the rod and bait prices and the tutorial texts, read
// from levels.json in a content folder. A file is either loaded whole and checked, or refused
// with one message naming the file, the entry and the field; there is no half-loaded table.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelObjective.h"
#include "data/LoadResult.h"

namespace brine {

inline constexpr int32_t kLevelCount = 21;          // levels 1..20 and the closing teaser
inline constexpr int32_t kPlayableLevelCount = 20;  // the teaser level 21 is never fished
inline constexpr int32_t kTutorialTextCount = 7;
// The objective and task-complete screens carry this many task tiles.
inline constexpr int32_t kMaxTasksPerLevel = 3;
// The underwater view has this many fish animations and camera moves, numbered from 1.
inline constexpr int32_t kUnderwaterViewCount = 3;

inline constexpr std::string_view kLevelTableFileName = "levels.json";

// What a landed fish of one kind may weigh.
struct WeightRange {
  float minKg = 0.0f;
  float maxKg = 0.0f;
  bool operator==(const WeightRange&) const = default;
};
inline constexpr float kHeaviestFishKg = 2000.0f;

struct GameTable {
  std::vector<LevelObjective> levels;      // entry i holds level i + 1
  std::vector<WeightRange> fishWeights;    // indexed by FishType value
  std::vector<int32_t> rodPrices;          // coins, indexed by FishingRod value
  std::vector<int32_t> baitPrices;         // coins, indexed by BiatType value
  std::vector<std::string> tutorialTexts;  // by the tutorial moment's index

  // Null for a number outside 1..21.
  const LevelObjective* level(int32_t levelNumber) const;
  int32_t rodPrice(FishingRod rod) const;
  int32_t baitPrice(BiatType bait) const;

  bool operator==(const GameTable&) const = default;
};

// Parses and checks a table; `sourceName` names the text in messages.
LoadResult<GameTable> loadGameTableFromString(std::string_view jsonText,
                                              std::string_view sourceName = kLevelTableFileName);
// Reads one file. Does not log.
LoadResult<GameTable> loadGameTableFromFile(const std::filesystem::path& file);
// Reads levels.json of a content folder; a failure is also written to the log as one line.
LoadResult<GameTable> loadGameTable(const std::filesystem::path& contentFolder);

// The content folder of the source tree this binary was built from.
std::filesystem::path sourceContentFolder();
// The first of `candidates` that holds levels.json, if any.
std::optional<std::filesystem::path> findContentFolder(
    std::span<const std::filesystem::path> candidates);

}  // namespace brine
