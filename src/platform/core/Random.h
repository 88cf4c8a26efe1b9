#pragma once
// The one seedable random source every draw of the game uses (--seed). Uniform; integer draws
// exclude their upper bound.
#include <cstdint>
#include <random>

namespace bc::Random {
void seed(std::uint64_t seed);
float value();                          // [0, 1]
float range(float minInclusive, float maxInclusive);
int range(int minInclusive, int maxExclusive);  // min when max <= min
std::mt19937_64& generator();
}  // namespace bc::Random
