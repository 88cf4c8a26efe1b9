#pragma once
// The objective screen: the current level's number, allowance and rod, one tile per task with
// its fish and counts, the bait each task needs, and the player's coins. The player buys missing
// baits and rods, cycles through the level's usable rods, and may continue into play only when
// every bait and a usable, owned rod are in hand.
//
// Widget layout addressed by child position:
//   rod panel   1 name label, 2 owned marker, 3 buy button, 4 price label, 5 picture
//   task tile   itself the fish logo; 0 count group (its 0 caught, its 2 required label);
//               1 and 2 the selection highlight; 3 the warning marker
//   bait panel  1 name label, 2 owned marker, 3 buy button, 4 price label, 5 picture
#include <cstdint>
#include <vector>

#include "data/Enums.h"
#include "data/LevelController.h"
#include "data/LevelObjective.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class ObjectiveController : public bc::Behaviour {
 public:
  // The live screen; empty once its scene is gone.
  static inline bc::Ref<ObjectiveController> instance;

  bc::Ref<bc::Text> levelNo;
  bc::Ref<bc::Text> totaltime;
  bc::Ref<bc::GameObject> fishingRodBase;                   // the rod panel, with a BuyObjectiveTool
  std::vector<bc::Ref<bc::GameObject>> objectiveFishImage;  // task tiles, in task order
  std::vector<bc::Ref<bc::GameObject>> listBiat;            // bait panels, each with a BuyObjectiveTool
  bc::Ref<bc::Image> titleObjectiveFish;
  bc::Ref<bc::GameObject> continueButton;
  bc::Ref<bc::GameObject> changeRodButton;
  bc::Ref<bc::Text> totalCoinText;
  bc::Ref<bc::GameObject> notEnoughCoinPopUp;
  bool nothingactive = false;  // the set-up selected a task whose bait is missing
  int32_t changecounter = 1;   // index in the usable rods of the next rod change rod shows

  // The level shown: the very record the level controller holds, not a copy. Null without a
  // level controller.
  LevelObjective* currentlevelObjective() const;

  // The cached balance; setting it shows it and stores it at once.
  int32_t TotalCoin() const { return totalCoin; }
  void setTotalCoin(int32_t value);

  void CheckIfCanContinue();
  void Continue();
  void Back();
  void Shop();

  void EnableCorresposndingBiat(int i);
  void ActiveChangeRodButton();
  void ChangeRod();
  // `attemptsThisPass` counts held-back rods skipped in a row, so a list of only held-back rods
  // is walked once and then left alone.
  bc::Routine ChangeRodCoroutine(int attemptsThisPass = 0);
  void ChangingFunctionForRod();
  void EnableContinue();

  bc::Routine UpdateLevelObjective();

  void awake() override;
  void onEnable() override;

 private:
  // Name, buy control, price, owned marker or buy button, and picture of rod `rod`.
  void showRodInPanel(FishingRod rod);
  bool allBaitsOwned() const;
  void setBaitTool(int panel, BiatType bait);
  void showSelection(int tile, bool shown);
  void setWarning(int tile, bool shown);
  bc::GameObject* tile(int index) const;
  bc::GameObject* baitPanel(int index) const;

  int32_t totalCoin = 0;
  FishingRod shownRod_ = FishingRod::OLD_FISHING_ROD;  // the rod in the rod panel
  bc::Ref<LevelController> levelController_;
};

}  // namespace brine
