#include "shell/MainMenu.h"

#include <algorithm>

#include "data/GameActions.h"
#include "data/LevelController.h"
#include "data/Utility.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"
#include "shell/AudioController.h"
#include "shell/FireBaseController.h"
#include "shell/GameServices.h"
#include "shell/LeaderboardManager.h"
#include "shell/LocalClock.h"
#include "shell/SceneManagement.h"

namespace brine {
namespace {
const LocalClock& deviceClock() {
  static const SystemLocalClock system;
  const auto& clock = services().clock;
  return clock ? *clock : static_cast<const LocalClock&>(system);
}

void setSprite(const bc::Ref<bc::Button>& button, const std::vector<bc::TexturePtr>& pictures, bool on) {
  if (!button || !button->targetGraphic || pictures.size() < 2) return;
  button->targetGraphic->sprite = pictures[on ? 1 : 0];
}
}  // namespace

void MainMenu::start() {
  if (LevelController* level = LevelController::instance.get()) level->counterRopeTorn = 0;
  startRoutine(NewRatePanelArriving(), "NewRatePanelArriving");
  bc::Prefs::setInt(Utility::levelKey(1), 1);
  ChangeMusicImage();
  ChangeSoundImage();

  // Reachability only: no connection is tried here.
  const auto& reach = services().reachability;
  if (reach && reach->isOnline()) {
    // The starting coins then wait for Play or Shop, so a remote amount can still arrive.
    if (FireBaseController* remote = FireBaseController::instance.get()) remote->GetValueFromServer();
    else bc::logLine("MainMenu: no remote tuning controller; the built-in values stay");
    return;
  }
  if (LevelController* level = LevelController::instance.get()) level->decreaseDifficulty = 0.5f;
  grantStartingCoins();
}

void MainMenu::update() {
  if (!actions::pressed(Action::Back) || !quitPanel) return;
  // Back over a page closes that page (the focus navigator pressed its back action); the quit
  // prompt is only for Back on the menu itself.
  if (const bc::UiSystem* ui = bc::UiSystem::current(); ui && (ui->focus().backTaken() || ui->focus().modalOpen())) return;
  quitPanel->setActive(!quitPanel->activeInHierarchy());
}

void MainMenu::grantStartingCoins() {
  const LevelController* level = LevelController::instance.get();
  // A remote amount below zero is no gift.
  const int32_t amount = std::max(0, level ? level->startCoinAmount : 400);
  // The flag and the coins are one write: a kill between them would lose the grant or give it twice.
  bc::Prefs::transaction([&] {
    if (bc::Prefs::getInt(Utility::FirstInstall, 0) != 0) return;
    bc::Prefs::setInt(Utility::FirstInstall, 1);
    bc::Prefs::setInt(Utility::COIN, amount);
  });
}

void MainMenu::clickSound() {
  if (AudioController* audio = AudioController::instance.get()) audio->ButtonClickSound();
}

void MainMenu::openScene(const std::string& name) {
  bc::Engine* engine = bc::Engine::current();
  if (!engine || !engine->hasScene(name)) {
    bc::logLine("MainMenu: the " + name + " scene is not in this build; the menu stays");
    return;
  }
  if (SceneManagement* loader = SceneManagement::instance.get()) loader->LoadScene(name);
  else bc::SceneManager::loadScene(name);
}

void MainMenu::Play() {
  clickSound();
  grantStartingCoins();
  openScene(std::string(Utility::LEVEL_SELECTION));
}

void MainMenu::Shop() {
  clickSound();
  grantStartingCoins();
  bc::Prefs::setString(Utility::LAST_STATE, Utility::MAIN_MENU);
  openScene(std::string(Utility::SHOP));
}

void MainMenu::ShowLeaderBoard() {
  if (!LeaderboardManager::isloggedin) return;
  const LevelController* level = LevelController::instance.get();
  LeaderboardManager::ReportScore(level ? level->Points() : 0);
  LeaderboardManager::ShowLeaderboard();
}

void MainMenu::SettingOnclick() {
  clickSound();
  IsOpen = !IsOpen;
  bc::Animator* animator = settingPanel ? settingPanel->getComponent<bc::Animator>() : nullptr;
  if (animator) animator->setTrigger(IsOpen ? "Open" : "Close");
}

void MainMenu::CloseSettings() {
  if (IsOpen) SettingOnclick();
}

void MainMenu::ChangeMusicImage() {
  const AudioController* audio = AudioController::instance.get();
  setSprite(music, musicImages, audio ? audio->IsMusicOn() : true);
}

void MainMenu::ChangeSoundImage() {
  const AudioController* audio = AudioController::instance.get();
  setSprite(sound, soundImages, audio ? audio->IsSoundOn() : true);
}

void MainMenu::ChangeMusic() {
  clickSound();
  if (AudioController* audio = AudioController::instance.get()) audio->ChangeMusicMode();
  ChangeMusicImage();
}

void MainMenu::ChangeSound() {
  clickSound();
  if (AudioController* audio = AudioController::instance.get()) audio->ChangeSoundMode();
  ChangeSoundImage();
}

void MainMenu::RatePanel() {
  if (ratePanel) ratePanel->setActive(true);
}

// The store page is a setting, so a build for another store points at its own page.
void MainMenu::MoreGames() {
  const std::string& page = services().settings.storeLink;
  if (const auto& opener = services().urlOpener) opener->open(page);
  else bc::logLine("MainMenu: nothing can open " + page);
}

void MainMenu::QuitApp() {
  if (bc::Runtime* runtime = bc::Runtime::current()) runtime->quit(0);
}

bc::Routine MainMenu::NewRatePanelArriving() {
  co_await bc::waitSeconds(0.05f);
  const LocalClock& clock = deviceClock();
  const int state = bc::Prefs::getInt(Utility::Firsttime, 0);
  if (state == 0) {
    bc::Prefs::setString(Utility::SYS_STRING, std::to_string(encodeLocalDate(clock.nowLocalTicks(), clock)));
    bc::Prefs::setInt(Utility::Firsttime, 1);
    co_return;
  }
  if (state != 1) co_return;
  // An altered store: leave the state as it is, so the check runs again next visit.
  const std::string stored = bc::Prefs::getString(Utility::SYS_STRING, "");
  const std::optional<std::int64_t> value = parseDateValue(stored);
  const std::optional<std::int64_t> firstVisit = value ? decodeLocalDate(*value, clock) : std::nullopt;
  if (!firstVisit) {
    bc::logLine("sysString \"" + stored.substr(0, 40) + "\" is not a date; no rating prompt this time");
    co_return;
  }
  bc::logLine("oldDate: " + dateText(*firstVisit));
  const std::int64_t difference = clock.nowLocalTicks() - *firstVisit;
  bc::logLine("Difference: " + spanText(difference));
  // Whole days and the hours part, both truncated toward zero: a clock set back shows nothing.
  const std::int64_t days = difference / kTicksPerDay;
  const std::int64_t hours = (difference / kTicksPerHour) % 24;
  if (days > 0 || hours >= 12) {
    if (ratePanel) ratePanel->setActive(true);
    bc::Prefs::setInt(Utility::Firsttime, 2);
  }
}

}  // namespace brine
