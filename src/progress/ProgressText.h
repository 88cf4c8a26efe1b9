#pragma once
// The texts the progress screens show for prices and time allowances. Kept together so the
// objective screen, the store and level selection write them the same way.
#include <cstdint>
#include <string>

namespace brine {

// A price as the objective screen shows it: "150 COINS", or "FREE" for 0.
std::string priceLabel(int32_t price);
// A price on the store's rod tiles: "150", or "FREE" for 0.
std::string storePriceLabel(int32_t price);
// The objective screen's allowance: minutes without a leading zero, two-digit seconds and
// "MIN " with its trailing blank: 150 s read "2:30MIN ".
std::string objectiveTimeText(float seconds);
// A level button's allowance: at least two digits of minutes: 150 s read "02:30MIN ".
std::string levelTimeText(float seconds);

}  // namespace brine
