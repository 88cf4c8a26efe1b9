/*
 * Sets up a level button from stored progress and the level table, then passes a click on to the
 * level selection. The lock state is read once in start, so a later unlock shows only after start
 * runs again.
 */
#include "progress/Level.h"

#include "data/LevelController.h"
#include "data/Utility.h"
#include "platform/core/Animator.h"
#include "platform/core/Prefs.h"
#include "progress/LevelSelection.h"
#include "progress/ProgressText.h"
#include "progress/ScreenHelpers.h"

namespace brine {

void Level::start() {
  // The unlock comes from the object's name but the time from levelno, so the two must agree.
  isUnlocked = bc::Prefs::getInt(std::string(Utility::LEVEL_NUMBER) + gameObject().name(), 0) != 0;
  for (const auto& lock : lockObj) screen::setShown(lock, !isUnlocked);
  screen::setLabel(levelText, "");
  LevelController* controller = LevelController::instance.get();
  if (controller && levelno >= 1 && levelno <= static_cast<int32_t>(controller->allLevelObjective.size()))
    screen::setLabel(levelText, levelTimeText(controller->allLevelObjective[static_cast<std::size_t>(levelno - 1)].totaltime));
}

void Level::ClickButton() {
  screen::clickSound();
  if (!isUnlocked) return;
  auto* animator = gameObject().getComponent<bc::Animator>();
  // Clears a reverse still pending, which could otherwise play against the click.
  if (animator) animator->resetTrigger("reverse");
  if (LevelSelection* selection = LevelSelection::instance.get()) {
    selection->BacktoDefult(levelno);
    if (animator) animator->setTrigger("Clicked");
    screen::setShown(selection->continueButton, true);
  } else if (animator) {
    animator->setTrigger("Clicked");
  }
}

}  // namespace brine
