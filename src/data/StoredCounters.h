#pragma once
// Arithmetic on coins, points and prices, and on the values stored for them. Sums saturate at
// the int32 range and a negative price is refused, so a hostile remote value can neither wrap a
// balance, pay the player for buying, nor make the arithmetic undefined.
#include <cstdint>
#include <optional>
#include <string_view>

namespace brine {

int32_t saturatingAdd(int32_t a, int32_t b);

// Adds delta to the integer stored under key, reading it inside the same store group as the
// write, so a change made since the caller last looked is added to, not overwritten. Returns
// the stored sum.
int32_t addToStored(std::string_view key, int32_t delta);

// Takes price coins from the stored balance when it holds that many and the price is not
// negative; returns the new balance, or nothing (and writes nothing). Callers that write more
// for the same purchase open a Prefs::Batch around both.
std::optional<int32_t> spendStoredCoins(int32_t price);

}  // namespace brine
