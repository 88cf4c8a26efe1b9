#pragma once
// The buy control of one rod or bait, on the objective screen's rod and bait panels and on the
// store's rod tiles. It is the only writer of ownership keys: buying stores 1 under `toolName`
// and takes `toolprice` off the stored balance in one commit, then shows the balance on the
// objective screen or the store, whichever is up. A negative price buys nothing.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace brine {

class BuyObjectiveTool : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> equippedButton;  // shown while the item is owned
  bc::Ref<bc::GameObject> buyButton;       // shown while it is not
  std::string toolName;                    // the ownership key, "fishingRod8" or "Biat3"
  int32_t toolprice = 0;                   // coins

  // An owned item is refused. Too few coins shows the not-enough-coins pop-up and changes
  // nothing; a balance equal to the price is enough, and a free item goes the same way at no cost.
  void Buy();
  // Shows the owned or the buy face for the current key.
  void refreshFaces();

  void onEnable() override;
};

}  // namespace brine
