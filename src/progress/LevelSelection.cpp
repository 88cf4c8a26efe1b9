/*
 * Runs the level strip around one shared number, levelNo. BacktoDefult stores the picked level
 * there and sends the other buttons back to rest, and Continue reads it, so a pick has to come
 * before Continue can start a level. The level controller supplies the point total and receives
 * the chosen level; without one the score shows 0 and Continue stops after its click.
 */
#include "progress/LevelSelection.h"

#include <string>

#include "data/LevelController.h"
#include "data/LevelTable.h"
#include "data/Utility.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/Level.h"
#include "progress/Ownership.h"
#include "progress/ScreenHelpers.h"
#include "shell/LeaderboardManager.h"

namespace brine {

void LevelSelection::awake() { instance = this; }

void LevelSelection::start() {
  LevelController* controller = LevelController::instance.get();
  screen::setLabel(score, std::to_string(controller ? controller->Points() : 0));
  if (controller) controller->counterRopeTorn = 0;
  bc::input().multiTouchEnabled = false;
  // Scrolled to the player's progress: stored 10 sits half way, stored 20 at the far end.
  const float progress = static_cast<float>(highestFinishedLevel()) / static_cast<float>(kPlayableLevelCount);
  if (viewportParent) viewportParent->setNormalizedPosition({progress, 0.0f});
}

// levelNo changes only when a button carries this number. Otherwise it keeps its old value, while
// every button with an Animator still gets the trigger.
void LevelSelection::BacktoDefult(int32_t levelno) {
  for (const auto& button : levelbuttons) {
    if (!button) continue;
    Level* level = button->getComponent<Level>();
    if (level && level->levelno == levelno) {
      levelNo = level->levelno;
    } else if (auto* animator = button->getComponent<bc::Animator>()) {
      animator->setTrigger("reverse");
    }
  }
}

void LevelSelection::Continue() {
  screen::clickSound();
  LevelController* controller = LevelController::instance.get();
  if (!controller) {
    bc::logLine("LevelSelection: there is no level controller; level " + std::to_string(levelNo) + " cannot start");
    return;
  }
  if (levelNo < 1) {
    bc::logLine("LevelSelection: no level is picked; Continue does nothing");
    return;
  }
  // The level is handed over before the scene loads, because the objective screen draws from the
  // controller's current level.
  controller->LevelButtonClicked(levelNo);
  screen::loadScene(std::string(Utility::OBJECTIVE));
}

void LevelSelection::Back() {
  screen::clickSound();
  screen::loadScene(std::string(Utility::MAIN_MENU));
}

void LevelSelection::ShowLeaderBoard() {
  if (!LeaderboardManager::isloggedin) return;
  LevelController* controller = LevelController::instance.get();
  LeaderboardManager::ReportScore(static_cast<std::int64_t>(controller ? controller->Points() : 0));
  LeaderboardManager::ShowLeaderboard();
}

}  // namespace brine
