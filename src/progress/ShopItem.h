#pragma once
// A store entry that pays coins. The "WatchVideo" entry asks the advert facade for a rewarded
// video and pays `coinAmount` for every video watched to the end while the entry is enabled.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class ShopItem : public bc::Behaviour {
 public:
  std::string itemName;  // "WatchVideo" for the rewarded-video entry
  int32_t coinAmount = 0;
  bc::Ref<bc::Text> coinText;
  bc::Ref<bc::GameObject> notEnoughCoinPanel;  // may be empty

  void Buy();
  void OnCompletePurchase(const std::string& name);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void unsubscribe();
  int subscription_ = 0;  // the advert facade's listener handle; 0 when not subscribed
};

}  // namespace brine
