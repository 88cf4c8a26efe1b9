/*
 * Drives the objective screen from one shared record, the LevelController's currentlevelObjective.
 * awake loads the coins; onEnable then takes hold of the controller and starts
 * UpdateLevelObjective, which fills the panels and ends by asking CheckIfCanContinue what the
 * player still lacks. Three values track the rod: shownRod_ is the one on the panel, the
 * controller's currentRod is the one chosen for play, and changecounter is the list position to
 * try next. ChangeRodCoroutine finds a rod that is not held back and ChangingFunctionForRod
 * updates all three. Continue finally writes the chosen rod into the level before it loads the
 * play scene.
 */
#include "progress/ObjectiveController.h"

#include <string>

#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/Ownership.h"
#include "progress/ProgressText.h"
#include "progress/RodLocks.h"
#include "progress/ScreenHelpers.h"
#include "shell/FireBaseController.h"

namespace brine {
namespace {
// These positions must match the child order of the widgets in the scene. The rod panel and the
// bait panels share the kPanel set.
constexpr int kPanelName = 1;
constexpr int kPanelOwned = 2;
constexpr int kPanelBuy = 3;
constexpr int kPanelPrice = 4;
constexpr int kPanelPicture = 5;
constexpr int kTileCounts = 0;
constexpr int kTileHighlightA = 1;
constexpr int kTileHighlightB = 2;
constexpr int kTileWarning = 3;
constexpr int kCountCaught = 0;
constexpr int kCountRequired = 2;

BuyObjectiveTool* toolOn(bc::GameObject* panel) { return panel ? panel->getComponent<BuyObjectiveTool>() : nullptr; }

// Gives null for an index outside the list as well as for an empty reference, so a loop over the
// tasks can run past a shorter tile list without reading out of range.
bc::GameObject* at(const std::vector<bc::Ref<bc::GameObject>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}
}  // namespace

// Null until onEnable has set levelController_. Routines call this again after a wait instead of
// keeping the old pointer, because the controller may be gone by then.
LevelObjective* ObjectiveController::currentlevelObjective() const {
  LevelController* controller = levelController_.get();
  return controller ? &controller->currentlevelObjective : nullptr;
}

bc::GameObject* ObjectiveController::tile(int index) const { return at(objectiveFishImage, index); }
bc::GameObject* ObjectiveController::baitPanel(int index) const { return at(listBiat, index); }

void ObjectiveController::setTotalCoin(int32_t value) {
  totalCoin = value;
  screen::setLabel(totalCoinText, std::to_string(value));
  bc::Prefs::setInt(Utility::COIN, value);
}

void ObjectiveController::awake() {
  checkWiring("ObjectiveController", {BC_WIRE(levelNo), BC_WIRE(totaltime), BC_WIRE(fishingRodBase),
                                      BC_WIRE(titleObjectiveFish), BC_WIRE(continueButton), BC_WIRE(changeRodButton),
                                      BC_WIRE(totalCoinText), BC_WIRE(notEnoughCoinPopUp),
                                      {"objectiveFishImage", !objectiveFishImage.empty()}, {"listBiat", !listBiat.empty()}});
  // Going through the setter fills the label; it also writes the value just read back to storage,
  // or 0 when none was stored.
  setTotalCoin(bc::Prefs::getInt(Utility::COIN, 0));
  instance = this;
}

void ObjectiveController::onEnable() {
  // Starting at 1 makes the first rod change offer the second usable rod. In a list of one,
  // ChangeRodCoroutine wraps the position back to 0.
  changecounter = 1;
  // Continue stays hidden until the set-up routine has checked the baits and the rod.
  screen::setShown(continueButton, false);
  levelController_ = LevelController::instance;
  if (!levelController_) {
    bc::logLine("ObjectiveController: there is no level controller; the objective screen stays empty");
    return;
  }
  startRoutine(UpdateLevelObjective(), "UpdateLevelObjective");
  // UpdateLevelObjective is still waiting for its first frame here, so the button's visibility is
  // settled before CheckIfCanContinue relies on it.
  ActiveChangeRodButton();
}

// The panel's buy control has to change together with its labels, or a purchase would go to the
// rod shown before. Only shownRod_ follows the panel here; the controller's currentRod is left to
// the callers.
void ObjectiveController::showRodInPanel(FishingRod rod) {
  bc::GameObject* panel = fishingRodBase.get();
  screen::setLabel(screen::child(panel, kPanelName), displayName(rod));
  const int32_t price = rodPriceOf(rod);
  if (BuyObjectiveTool* tool = toolOn(panel)) {
    tool->toolName = Utility::rodKey(rod);
    tool->toolprice = price;
  }
  screen::setLabel(screen::child(panel, kPanelPrice), priceLabel(price));
  const bool owned = isRodOwned(rod);
  screen::setShown(screen::child(panel, kPanelOwned), owned);
  screen::setShown(screen::child(panel, kPanelBuy), !owned);
  screen::setPicture(screen::child(panel, kPanelPicture), screen::picture(screen::rodPicturePath(rod)));
  shownRod_ = rod;
}

// False without a level, but true for a level with no tasks.
bool ObjectiveController::allBaitsOwned() const {
  const LevelObjective* level = currentlevelObjective();
  if (!level) return false;
  for (const ObjectiveTask& task : level->allTask)
    if (!isBaitOwned(task.biattype)) return false;
  return true;
}

void ObjectiveController::setBaitTool(int panel, BiatType bait) {
  if (BuyObjectiveTool* tool = toolOn(baitPanel(panel))) {
    tool->toolprice = baitPriceOf(bait);
    tool->toolName = Utility::baitKey(bait);
  }
}

void ObjectiveController::showSelection(int index, bool shown) {
  bc::GameObject* t = tile(index);
  screen::setShown(screen::child(t, kTileHighlightA), shown);
  screen::setShown(screen::child(t, kTileHighlightB), shown);
}

void ObjectiveController::setWarning(int index, bool shown) { screen::setShown(screen::child(tile(index), kTileWarning), shown); }

// Fills the screen in passes: pictures and counts first, then the selection of a task, which may
// pause, and last the names, prices and warnings. The level is looked up after the first frame and
// again after each pause.
bc::Routine ObjectiveController::UpdateLevelObjective() {
  co_await bc::nextFrame();
  LevelObjective* level = currentlevelObjective();
  if (!level) co_return;
  const FishingRod rod = level->fishingRod;
  const int taskCount = static_cast<int>(level->allTask.size());
  if (taskCount > static_cast<int>(objectiveFishImage.size()) || taskCount > static_cast<int>(listBiat.size()))
    bc::logLine("ObjectiveController: level " + std::to_string(level->levelnumber) + " has " + std::to_string(taskCount) +
                " tasks, more than the screen has tiles; the rest are not shown");

  screen::setLabel(levelNo, "LEVEL" + std::to_string(level->levelnumber));
  screen::setLabel(totaltime, objectiveTimeText(level->totaltime));
  showRodInPanel(rod);

  for (int t = 0; t < taskCount; ++t) {
    const ObjectiveTask& task = level->allTask[static_cast<std::size_t>(t)];
    screen::setPicture(screen::child(baitPanel(t), kPanelPicture), screen::picture(screen::baitPicturePath(task.biattype)));
    bc::GameObject* tileObject = tile(t);
    screen::setPicture(tileObject, screen::picture(screen::fishLogoPath(task.fishtype)));
    bc::GameObject* counts = screen::child(tileObject, kTileCounts);
    screen::setLabel(screen::child(counts, kCountCaught), std::to_string(task.collectedFish));
    screen::setLabel(screen::child(counts, kCountRequired), std::to_string(task.totalFish));
    screen::setShown(tileObject, true);
    // Every panel knows its item from the start, so a tap on any task's buy button buys.
    setBaitTool(t, task.biattype);
  }

  // The catch panel shows its fish from the first frame: the task the selection below will pick
  // (the first whose bait is missing), else the first.
  if (taskCount > 0) {
    const ObjectiveTask* shown = &level->allTask.front();
    for (const ObjectiveTask& task : level->allTask)
      if (!isBaitOwned(task.biattype)) {
        shown = &task;
        break;
      }
    screen::setPicture(titleObjectiveFish, screen::picture(screen::fishTitlePath(shown->fishtype)));
  }

  // Select the first task whose bait is missing, a second after entry, and stop looking.
  for (int i = 0; i < taskCount; ++i) {
    // Owned baits are passed without a wait, and each missing one costs a second. If task 0 is
    // owned and tasks 1 and 2 are not, task 1 is selected, its panel opens and task 2 is never
    // looked at here.
    const BiatType bait = level->allTask[static_cast<std::size_t>(i)].biattype;
    setBaitTool(i, bait);
    if (isBaitOwned(bait)) {
      screen::setShown(screen::child(baitPanel(i), kPanelOwned), true);
      continue;
    }
    co_await bc::waitSeconds(1.0f);
    // The player may have bought the bait or the level may have changed during the second, so the
    // level, the index and the ownership are all checked again before anything is put up for sale.
    level = currentlevelObjective();
    if (!level || i >= static_cast<int>(level->allTask.size())) co_return;
    if (isBaitOwned(level->allTask[static_cast<std::size_t>(i)].biattype)) {
      // Bought during the wait: it shows as owned, never for sale again.
      screen::setShown(screen::child(baitPanel(i), kPanelOwned), true);
      screen::setShown(screen::child(baitPanel(i), kPanelBuy), false);
      continue;
    }
    showSelection(i, true);
    screen::setShown(screen::child(baitPanel(i), kPanelBuy), true);
    screen::setPicture(titleObjectiveFish,
                       screen::picture(screen::fishTitlePath(level->allTask[static_cast<std::size_t>(i)].fishtype)));
    screen::setShown(baitPanel(i), true);
    // Tells the end of this routine that a panel is already open, so it does not open the first
    // one as well.
    nothingactive = true;
    break;
  }

  // Goes over every task again because the loop above stops at the first missing bait. The
  // warnings set here are provisional: CheckIfCanContinue reduces them to one.
  for (int t = 0; t < static_cast<int>(level->allTask.size()); ++t) {
    const BiatType bait = level->allTask[static_cast<std::size_t>(t)].biattype;
    setBaitTool(t, bait);
    bc::GameObject* panel = baitPanel(t);
    screen::setLabel(screen::child(panel, kPanelName), displayName(bait));
    screen::setLabel(screen::child(panel, kPanelPrice), priceLabel(baitPriceOf(bait)));
    if (!isBaitOwned(bait)) setWarning(t, true);
  }

  CheckIfCanContinue();

  if (nothingactive || level->allTask.empty()) co_return;
  screen::setPicture(titleObjectiveFish, screen::picture(screen::fishTitlePath(level->allTask.front().fishtype)));
  screen::setShown(baitPanel(0), true);
  // A rod change started by CheckIfCanContinue only takes effect a frame later and then sets the
  // button itself, so here the rod now on the panel decides.
  if (isRodOwned(shownRod_)) screen::setShown(continueButton, true);
}

// Works out from current ownership whether Continue may show and where the warning goes, so its
// answer is right after a purchase as well as at set-up. There are three outcomes: baits and rod
// in hand, a bait missing, or only the rod missing.
void ObjectiveController::CheckIfCanContinue() {
  LevelObjective* level = currentlevelObjective();
  if (!level) return;
  const int taskCount = static_cast<int>(level->allTask.size());

  bool allOwned = true;
  int lastMissing = -1;
  for (int t = 0; t < taskCount; ++t) {
    if (isBaitOwned(level->allTask[static_cast<std::size_t>(t)].biattype)) {
      // Provisional, since each task overwrites the button. The branches below hide it again when
      // a bait is missing or no owned rod can be brought in.
      screen::setShown(continueButton, true);
      setWarning(t, false);
    } else {
      setWarning(t, true);
      screen::setShown(continueButton, false);
      // Later tasks overwrite earlier ones: with baits missing for tasks 0 and 2 this ends as 2,
      // and tile 0 loses its warning again.
      lastMissing = t;
      allOwned = false;
    }
  }
  // One marker only: on the last task whose bait is still missing.
  if (!allOwned)
    for (int k = 0; k < static_cast<int>(objectiveFishImage.size()); ++k) setWarning(k, k == lastMissing);

  // The rod that plays is the one the panel shows: the level's own, or one the player changed to.
  const FishingRod rod = level->fishingRod;
  const bool rodOwned = isRodOwned(rod);
  if (isRodOwned(shownRod_) && allOwned) {
    // Continue takes its rod from currentRod, so the rod on the panel has to be recorded there.
    levelController_->currentRod = shownRod_;
  } else if (!allOwned) {
    screen::setShown(continueButton, false);
  } else {
    // Every bait is in hand but the level's rod is not: bring the first owned, available rod
    // of the usable list into hand, if the player may change rods at all.
    bool broughtRod = false;
    // The button's visibility doubles as the permission to change rods; ActiveChangeRodButton set
    // it from the level's rod list and the player's progress.
    if (screen::isShown(changeRodButton)) {
      const int32_t finished = highestFinishedLevel();
      const auto& usable = level->listOfFishingRodThatCanbeUsed;
      for (int i = 0; i < static_cast<int>(usable.size()); ++i) {
        const FishingRod candidate = usable[static_cast<std::size_t>(i)];
        if (isRodOwned(candidate) && !isRodHeldBack(candidate, finished)) {
          // ChangeRodCoroutine starts from changecounter, so the position is set before it runs.
          // If usable rod 0 is not owned and rod 1 is owned and available, this becomes 1 and the
          // panel turns to rod 1.
          changecounter = i;
          startRoutine(ChangeRodCoroutine(), "ChangeRodCoroutine");
          broughtRod = true;
          break;
        }
      }
    }
    if (!broughtRod) screen::setShown(continueButton, false);
  }
  // This looks at the level's own rod, not the one on the panel. It has to come last, because the
  // loops above may clear the warning on tile 0.
  if (!rodOwned) setWarning(0, true);
}

// The rod must be in the level record before the play scene loads. Without a level there is no
// click and no scene change, only the two log lines.
void ObjectiveController::Continue() {
  bc::logLine("Continue 1st");
  if (LevelObjective* level = currentlevelObjective()) {
    if (isRodOwned(levelController_->currentRod)) {
      level->fishingRod = levelController_->currentRod;
    } else {
      // Never play a rod the player does not own: the level's rod plays, and the panel says so.
      bc::logLine("Continue: " + displayName(levelController_->currentRod) + " is not owned; playing with " +
                  displayName(level->fishingRod));
      // Both the choice and the panel go back to the level's rod, so they agree with what will be
      // played.
      levelController_->currentRod = level->fishingRod;
      showRodInPanel(level->fishingRod);
    }
    screen::clickSound();
    if (FireBaseController* firebase = FireBaseController::instance.get()) firebase->FireLevelLogEvent(level->levelnumber);
    screen::loadScene(std::string(Utility::GAME_PLAY));
  }
  bc::logLine("Continue 2nd");
}

void ObjectiveController::Back() {
  screen::clickSound();
  screen::loadScene(std::string(Utility::LEVEL_SELECTION));
}

void ObjectiveController::Shop() {
  screen::clickSound();
  // Stored before the load, so the value is in place when the shop scene starts.
  bc::Prefs::setString(Utility::LAST_STATE, Utility::OBJECTIVE);
  screen::loadScene(std::string(Utility::SHOP));
}

// Opens the bait panel of task `i` and closes the others. The loop runs over the panels, not the
// tasks, so panels beyond the last task are hidden too.
void ObjectiveController::EnableCorresposndingBiat(int i) {
  LevelObjective* level = currentlevelObjective();
  if (!level || i < 0 || i >= static_cast<int>(level->allTask.size())) {
    bc::logLine("EnableCorresposndingBiat: there is no task " + std::to_string(i));
    return;
  }
  screen::setPicture(titleObjectiveFish,
                     screen::picture(screen::fishTitlePath(level->allTask[static_cast<std::size_t>(i)].fishtype)));
  for (int k = 0; k < static_cast<int>(listBiat.size()); ++k) {
    showSelection(k, k == i);
    screen::setShown(baitPanel(k), k == i);
    bc::logLine(std::to_string(k) + "j" + std::to_string(i) + "i");
  }
}

// Needs levelController_ to be set; without a level the button keeps the state it had.
void ObjectiveController::ActiveChangeRodButton() {
  LevelObjective* level = currentlevelObjective();
  if (!level) return;
  const int32_t finished = highestFinishedLevel();
  const int32_t count = static_cast<int32_t>(level->listOfFishingRodThatCanbeUsed.size());
  // Widened to 64 bits before adding 1, so even the largest stored level cannot overflow.
  bc::logLine("LASTUNLOCED LEVEL " + std::to_string(int64_t{finished} + 1) + "COUNT OF listOfFishingRodThatCanbeUsed" +
              std::to_string(count));
  screen::setShown(changeRodButton, isChangeRodButtonShown(count, finished));
}

void ObjectiveController::ChangeRod() { startRoutine(ChangeRodCoroutine(), "ChangeRodCoroutine"); }

// Skips held-back rods by moving changecounter on and starting itself again with a higher attempt
// count. With three rods, all held back, and a start at 1, it tries 1, 2 and 0 and then stops,
// leaving the panel as it was.
bc::Routine ObjectiveController::ChangeRodCoroutine(int attemptsThisPass) {
  co_await bc::nextFrame();
  LevelObjective* level = currentlevelObjective();
  if (!level) co_return;
  const auto& usable = level->listOfFishingRodThatCanbeUsed;
  const int count = static_cast<int>(usable.size());
  if (count == 0) co_return;
  // The wrap happens here, on reading, because the places that advance changecounter let it run
  // one past the end.
  if (changecounter >= count || changecounter < 0) changecounter = 0;
  const FishingRod rod = usable[static_cast<std::size_t>(changecounter)];
  bc::logLine(std::to_string(static_cast<int32_t>(rod)) + "fishingRodNo");
  if (isRodHeldBack(rod, highestFinishedLevel())) {
    ++changecounter;
    // Try the next rod a frame later, but never more than one pass over the list.
    if (attemptsThisPass + 1 < count) startRoutine(ChangeRodCoroutine(attemptsThisPass + 1), "ChangeRodCoroutine");
    co_return;
  }
  ChangingFunctionForRod();
}

// A rod the player does not own is shown and made current as well, so that its buy button can be
// reached, but Continue is hidden for it. The range is checked again since this can be called
// without ChangeRodCoroutine.
void ObjectiveController::ChangingFunctionForRod() {
  LevelObjective* level = currentlevelObjective();
  if (!level) return;
  const auto& usable = level->listOfFishingRodThatCanbeUsed;
  if (changecounter < 0 || changecounter >= static_cast<int>(usable.size())) return;
  const FishingRod rod = usable[static_cast<std::size_t>(changecounter)];
  showRodInPanel(rod);
  levelController_->currentRod = rod;
  // May now equal the size of the list; the next ChangeRodCoroutine turns that into 0.
  ++changecounter;
  // Continue only with a rod in hand that the player owns.
  screen::setShown(continueButton, isRodOwned(rod) && allBaitsOwned());
}

// Checks nothing itself, so a caller must already know that the baits and the rod are in hand.
void ObjectiveController::EnableContinue() { screen::setShown(continueButton, true); }

}  // namespace brine
