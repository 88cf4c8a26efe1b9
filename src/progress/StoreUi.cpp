/*
 * Runs the store screen: shows the balance and rod prices, locks tiles by progress, switches pages
 * and leads back to the opener. onEnable publishes the instance through which ShopItem pays
 * rewards, and start loads the balance and applies the locks. Widgets are reached by child
 * position, so the scene's child order must match the constants here.
 */
#include "progress/StoreUi.h"

#include <string>

#include "data/Enums.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "progress/Ownership.h"
#include "progress/ProgressText.h"
#include "progress/RodLocks.h"
#include "progress/ScreenHelpers.h"
#include "shell/SceneManagement.h"

namespace brine {
namespace {
constexpr int kRodsHolder = 3;  // page 0's child holding the tile strip
constexpr int kTilePrice = 3;
constexpr int kTileBuy = 4;
constexpr int kFaceNormal = 0;
constexpr int kFaceLocked = 1;

void startLoaderLoad(std::string_view sceneName) {
  SceneManagement* loader = SceneManagement::instance.get();
  if (!loader) {
    bc::logLine("There is no scene loader; " + std::string(sceneName) + " is not opened");
    return;
  }
  // On the loader's own object, so the routine outlives the store's scene.
  loader->startRoutine(loader->StartLoadScene(std::string(sceneName)));
}
}  // namespace

// The one place that changes the balance: member, label and stored value move together, so coins
// should not be written around it while the store is open.
void StoreUi::setTotalCoin(int32_t value) {
  totalCoin = value;
  screen::setLabel(totalCoinText, std::to_string(value));
  bc::Prefs::setInt(Utility::COIN, value);
}

// Each child call passes null on, so an empty page list or a missing strip ends in null, and
// callers need no checks of their own.
bc::GameObject* StoreUi::rodTile(int index) const {
  bc::GameObject* page = shopList.empty() ? nullptr : shopList.front().get();
  bc::GameObject* strip = screen::child(screen::child(page, kRodsHolder), 0);
  return screen::child(strip, index);
}

void StoreUi::onEnable() {
  instance = this;
  RodPriceSetup();
}

void StoreUi::RodPriceSetup() {
  // The loop index serves as both tile position and rod value, so the tiles must stay in enum
  // order.
  for (int i = 0; i < kFishingRodCount; ++i)
    screen::setLabel(screen::child(rodTile(i), kTilePrice), storePriceLabel(rodPriceOf(static_cast<FishingRod>(i))));
}

void StoreUi::start() {
  // Reads the stored balance and writes the same value back; a missing key becomes a stored 0.
  setTotalCoin(bc::Prefs::getInt(Utility::COIN, 0));
  if (bc::Prefs::getString(Utility::LAST_STATE) == Utility::GAME_PLAY) screen::setShown(bg, true);
  // The same progress locks as the objective screen's rod choice.
  const int32_t finished = highestFinishedLevel();
  lockTile(rod8, isRodHeldBack(FishingRod::COPPER_FISHING_ROD, finished));
  lockTile(rod15, isRodHeldBack(FishingRod::GOBLIN_ROD, finished));
  lockTile(rod20, isRodHeldBack(FishingRod::TRIGGER_ROD, finished));
}

void StoreUi::lockTile(const bc::Ref<bc::GameObject>& tile, bool locked) {
  // Only locks, never unlocks: a tile that is not held back keeps the faces and button state the
  // scene gave it.
  if (!locked) return;
  bc::GameObject* buy = screen::child(tile, kTileBuy);
  screen::setShown(screen::child(buy, kFaceNormal), false);
  screen::setShown(screen::child(buy, kFaceLocked), true);
  // Swapping the faces only changes the look; this is what stops the button from taking presses.
  if (buy)
    if (auto* button = buy->getComponent<bc::Button>()) button->interactable = false;
}

void StoreUi::ActiveRespectivePage(int i) {
  // A bad index returns before the loop, which would otherwise hide every page and leave the store
  // blank.
  if (i < 0 || i >= static_cast<int>(shopList.size())) {
    bc::logLine("StoreUi: there is no page " + std::to_string(i));
    return;
  }
  for (int k = 0; k < static_cast<int>(shopList.size()); ++k) screen::setShown(shopList[static_cast<std::size_t>(k)], k == i);
}

void StoreUi::Back() {
  screen::clickSound();
  const std::string recorded = bc::Prefs::getString(Utility::LAST_STATE);
  if (recorded == Utility::MAIN_MENU) {
    startLoaderLoad(Utility::MAIN_MENU);
  } else if (recorded == Utility::GAME_PLAY) {
    // The paused play scene lies under the store; taking the store away uncovers it.
    bc::SceneManager::unloadScene(Utility::SHOP);
  } else {
    // Any other record, including an empty one, leads to the objective screen, so Back always has
    // a destination.
    startLoaderLoad(Utility::OBJECTIVE);
  }
}

}  // namespace brine
