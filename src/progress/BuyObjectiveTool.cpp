#include "progress/BuyObjectiveTool.h"

#include "data/StoredCounters.h"
#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "progress/ObjectiveController.h"
#include "progress/ScreenHelpers.h"
#include "progress/StoreUi.h"

namespace brine {

void BuyObjectiveTool::onEnable() { refreshFaces(); }

void BuyObjectiveTool::refreshFaces() {
  const bool owned = bc::Prefs::getInt(toolName, 0) == 1;
  screen::setShown(buyButton, !owned);
  screen::setShown(equippedButton, owned);
}

void BuyObjectiveTool::Buy() {
  screen::clickSound();
  ObjectiveController* objective = ObjectiveController::instance.get();
  StoreUi* store = StoreUi::instance.get();
  if (!toolName.empty() && bc::Prefs::getInt(toolName, 0) == 1) {
    // An owned item is never sold twice, whatever face a stale panel still shows.
    bc::logLine("BuyObjectiveTool: " + toolName + " is already owned; nothing bought");
    refreshFaces();
    return;
  }
  if (toolprice < 0) {
    bc::logLine("BuyObjectiveTool: " + std::to_string(toolprice) + " is not a price; nothing bought");
    return;
  }
  const int32_t balance = bc::Prefs::getInt(Utility::COIN, 0);
  if (balance < toolprice) {
    if (objective)
      screen::setShown(objective->notEnoughCoinPopUp, true);
    else if (store)
      screen::setShown(store->notenoughCoin, true);
    bc::logLine("NOt Enough Coin");
    return;
  }
  if (toolName.empty()) {
    // Scene data forgot the key: nothing could ever read this purchase back.
    bc::logLine("BuyObjectiveTool: no ownership key on " + gameObject().name() + "; nothing bought");
    return;
  }
  // The coins and the ownership are one write: a kill between them would give the item away or
  // take the coins for nothing.
  const bool bought = bc::Prefs::transaction([&] {
    const std::optional<int32_t> left = spendStoredCoins(toolprice);
    if (!left) return false;
    bc::Prefs::setInt(toolName, 1);
    if (objective)
      objective->setTotalCoin(*left);
    else if (store)
      store->setTotalCoin(*left);
    return true;
  });
  if (!bought) return;
  screen::setShown(buyButton, false);
  screen::setShown(equippedButton, true);
  if (objective) objective->CheckIfCanContinue();
}

}  // namespace brine
