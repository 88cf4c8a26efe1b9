#pragma once
// The holder of game state that outlives scene changes: the level table, the working copy of the
// level being played, prices and economy values, the points total, the tutorial texts and the
// flags that carry an event from one scene into the next. One controller lives for the whole
// run; a later copy (its scene entered again) removes its own object when it wakes.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/LevelObjective.h"
#include "data/LevelTable.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Texture.h"

namespace brine {

struct GameTable;

class LevelController : public bc::Behaviour {
 public:
  static inline bc::Ref<LevelController> instance;

  std::vector<LevelObjective> allLevelObjective;  // entry i holds level i + 1
  // The level being played, a copy of its table entry; levelnumber 0 until a level is chosen.
  LevelObjective currentlevelObjective;
  bc::TexturePtr snapshot;          // carried between scenes; may be null
  std::vector<int32_t> priceRod;    // coins, indexed by FishingRod value
  std::vector<int32_t> priceBiat;   // coins, indexed by BiatType value
  bool IsContinue = false;          // the play scene was re-entered after a line break
  int32_t counterRopeTorn = 0;      // line breaks counted toward the stronger-line offer
  bool IsBoughtStrong = false;      // a stronger line was just bought; the rod glow consumes it
  float decreaseDifficulty = 0.5f;  // difficulty taken off per stronger line bought
  // Difficulty the stronger lines bought have taken off the working copy; a rod advantage that
  // recomputes the copy from the table takes it off again. Zero for a fresh copy.
  float strongerLineCut = 0.0f;
  int32_t pointsEarned = 0;         // points of the last finished level
  std::vector<std::string> tutorialTextList;
  std::vector<WeightRange> fishWeights;  // by FishType value
  int32_t startCoinAmount = 400;
  int32_t buyExtraTime = 50;
  int32_t buyBetterLineCoinAmount = 50;
  FishingRod currentRod = FishingRod::OLD_FISHING_ROD;
  bool practiceRealStrain = false;  // practice fights may tear the line only when asked to
  // The fight was eased (PlayOptions::assists) at some moment of the level being played; a fresh
  // level clears it. A win stores it under Utility::levelAssistedKey.
  bool levelAssisted = false;
  // The task of currentlevelObjective that the play scene is fishing; -1 outside a play scene.
  int32_t playTaskIndex = -1;

  // What a landed fish of this kind may weigh; {1, 1} when the table has no range for it.
  WeightRange fishWeightRange(FishType kind) const;

  // The task being fished, or null outside a play scene.
  const ObjectiveTask* currentPlayTask() const;

  // The points total; setting it stores it at once under Utility::POINTS.
  int32_t Points() const { return points; }
  void setPoints(int32_t value);
  // Reads the total again after the whole store was replaced (an imported save code).
  void reloadPoints();
  // Adds to the stored total (read in the same store group, saturating) and returns it.
  int32_t addPoints(int32_t earned);

  // Makes level `index` (1-based; 21 is the closing level) current as a fresh copy of its table
  // entry. An index outside the table is logged and leaves the current level as it was.
  void LevelButtonClicked(int index);

  // Fills the scene-set fields (table, prices, tutorial texts) from the loaded game data.
  void applyTable(const GameTable& table);

  void awake() override;

 private:
  int32_t points = 0;
};

}  // namespace brine
