/*
 * Changes stored integers inside a store transaction, so that a new value is worked out from the
 * value read in the same group.
 */
#include "data/StoredCounters.h"

#include <limits>

#include "data/Utility.h"
#include "platform/core/Prefs.h"

namespace brine {

int32_t saturatingAdd(int32_t a, int32_t b) {
  // Two int32 values cannot overflow an int64 sum, so the limits are applied afterwards:
  // 2147483647 plus 1 stays 2147483647.
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

int32_t addToStored(std::string_view key, int32_t delta) {
  return bc::Prefs::transaction([&] {
    const int32_t sum = saturatingAdd(bc::Prefs::getInt(key, 0), delta);
    bc::Prefs::setInt(key, sum);
    return sum;
  });
}

std::optional<int32_t> spendStoredCoins(int32_t price) {
  return bc::Prefs::transaction([&]() -> std::optional<int32_t> {
    const int32_t balance = bc::Prefs::getInt(Utility::COIN, 0);
    // A price equal to the balance is accepted and leaves 0.
    if (price < 0 || balance < price) return std::nullopt;
    bc::Prefs::setInt(Utility::COIN, balance - price);
    return balance - price;
  });
}

}  // namespace brine
