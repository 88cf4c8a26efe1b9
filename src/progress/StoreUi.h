#pragma once
// The store: the coin balance, pages chosen by tabs (page 0 holds the twenty rods with their
// prices), and the video entry that pays coins. It returns to the place that opened it, which
// that place recorded under Utility::LAST_STATE: the main menu, the objective screen, or the
// play scene it was added over.
//
// Rods page layout addressed by child position: page 0's child 3, whose child 0 holds the
// twenty rod tiles in rod order; a tile's child 3 is its price label and its child 4 its buy
// button, whose child 0 is the button's normal face and child 1 its locked face.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class StoreUi : public bc::Behaviour {
 public:
  static inline bc::Ref<StoreUi> instance;

  bc::Ref<bc::GameObject> notenoughCoin;
  bc::Ref<bc::Text> totalCoinText;
  bc::Ref<bc::GameObject> bg;  // backdrop, shown over the play scene
  bc::Ref<bc::GameObject> rod8, rod15, rod20;
  std::vector<bc::Ref<bc::GameObject>> shopList;  // pages; page 0 is the rods page

  int32_t TotalCoin() const { return totalCoin; }
  void setTotalCoin(int32_t value);

  void RodPriceSetup();
  void ActiveRespectivePage(int i);
  void Back();

  // The rod tile for rod value `index` (0..19), or null.
  bc::GameObject* rodTile(int index) const;

  void onEnable() override;
  void start() override;

 private:
  void lockTile(const bc::Ref<bc::GameObject>& tile, bool locked);
  int32_t totalCoin = 0;
};

}  // namespace brine
