/*
 * Answers ownership and price questions from the preference store and the level controller,
 * keeping no state of its own. Rods and baits share one key test and one bounds-checked list read,
 * so the two kinds follow the same rules.
 */
#include "progress/Ownership.h"

#include <vector>

#include "data/LevelController.h"
#include "data/Utility.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {
// The enum value is the index, so a price list must stay in enum order. A list of 3 answers 0 for
// index 3 or -1.
int32_t priceAt(const std::vector<int32_t>& prices, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(prices.size())) return 0;
  return prices[static_cast<std::size_t>(index)];
}
}  // namespace

bool isOwned(std::string_view ownershipKey) { return bc::Prefs::getInt(ownershipKey, 0) == 1; }
bool isRodOwned(FishingRod rod) { return isOwned(Utility::rodKey(rod)); }
bool isBaitOwned(BiatType bait) { return isOwned(Utility::baitKey(bait)); }

int32_t highestFinishedLevel() { return bc::Prefs::getInt(Utility::LAST_UNLOCKED_LEVEL, 0); }

int32_t rodPriceOf(FishingRod rod) {
  LevelController* controller = LevelController::instance.get();
  return controller ? priceAt(controller->priceRod, static_cast<int32_t>(rod)) : 0;
}

int32_t baitPriceOf(BiatType bait) {
  LevelController* controller = LevelController::instance.get();
  return controller ? priceAt(controller->priceBiat, static_cast<int32_t>(bait)) : 0;
}

}  // namespace brine
