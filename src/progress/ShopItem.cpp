/*
 * Pays coins for a finished advert video while the entry is enabled. Enabling subscribes to the
 * advert facade, Buy only starts the video, and the facade's callback later brings the item name
 * to OnCompletePurchase, which credits the store. Disabling or destroying ends the subscription.
 */
#include "progress/ShopItem.h"

#include "data/StoredCounters.h"
#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "progress/ScreenHelpers.h"
#include "progress/StoreUi.h"
#include "shell/AdMob.h"
#include "shell/GameServices.h"

namespace brine {

void ShopItem::onEnable() {
  if (AdMob* adverts = AdMob::instance.get()) {
    // Drops any earlier subscription first; two live listeners would pay one video twice.
    unsubscribe();
    // The listener goes through a Ref: a finished video after this entry is gone pays nobody.
    bc::Ref<ShopItem> self = this;
    subscription_ = adverts->subscribeOnVideoAdFinished([self](const std::string& name) {
      if (ShopItem* item = self.get()) item->OnCompletePurchase(name);
    });
  }
  screen::setLabel(coinText, std::to_string(coinAmount) + " Coins");
  screen::setShown(notEnoughCoinPanel, false);
}

void ShopItem::onDisable() { unsubscribe(); }
void ShopItem::onDestroy() { unsubscribe(); }

void ShopItem::unsubscribe() {
  // The zero check lets onDisable and onDestroy both call this: the second call finds the handle
  // cleared and returns.
  if (subscription_ == 0) return;
  if (AdMob* adverts = AdMob::instance.get()) adverts->unsubscribeOnVideoAdFinished(subscription_);
  subscription_ = 0;
}

void ShopItem::Buy() {
  if (itemName != AdMob::kRewardItem) return;
  const auto& reach = services().reachability;
  if (!reach || !reach->isOnline()) return;
  if (AdMob* adverts = AdMob::instance.get())
    adverts->ShowVideoAd();
  else
    bc::logLine("ShopItem: there is no advert facade; no video is shown");
}

void ShopItem::OnCompletePurchase(const std::string& name) {
  // The callback carries the finished item's name, so an entry ignores rewards meant for another.
  if (name != itemName) return;
  StoreUi* store = StoreUi::instance.get();
  // Without a live store nothing is credited, because the balance is updated through it.
  if (!store) return;
  if (coinAmount < 0) {
    bc::logLine("ShopItem: a reward of " + std::to_string(coinAmount) + " coins is not paid");
    return;
  }
  // Added to the stored balance, not to the screen's copy of it.
  bc::Prefs::transaction([&] { store->setTotalCoin(addToStored(Utility::COIN, coinAmount)); });
}

}  // namespace brine
