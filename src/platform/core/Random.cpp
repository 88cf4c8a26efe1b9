/*
 * Draws numbers from one shared generator, so the same seed and order of calls repeat the same
 * values.
 */
#include "platform/core/Random.h"

namespace bc::Random {
std::mt19937_64& generator() {
  static std::mt19937_64 gen(20261223ull);
  return gen;
}
void seed(std::uint64_t s) { generator().seed(s); }
// Keeps the top 53 bits; dividing by 2^53 - 1 lets the largest draw reach 1.
float value() { return static_cast<float>(static_cast<double>(generator()() >> 11) * (1.0 / 9007199254740991.0)); }
float range(float lo, float hi) { return lo + (hi - lo) * value(); }
int range(int lo, int hi) {
  if (hi <= lo) return lo;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return lo + static_cast<int>(generator()() % span);
}
}  // namespace bc::Random
