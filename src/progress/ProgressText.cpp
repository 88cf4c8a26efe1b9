#include "progress/ProgressText.h"

#include <cmath>
#include <cstdio>

#include "data/LevelObjective.h"

namespace brine {
namespace {
// Whole minutes with the fraction dropped, and the rest of the minute rounded to a whole second;
// a rest that rounds to 60 s carries into the minutes, as the play clock does. Values that are
// not finite or below zero read as 0, so a broken allowance never prints garbage.
struct MinutesSeconds {
  long minutes = 0;
  long seconds = 0;
};
MinutesSeconds split(float value) {
  if (!std::isfinite(value) || value < 0.0f) return {};
  value = std::fmin(value, LevelObjective::kLongestSeconds);
  MinutesSeconds out;
  out.minutes = static_cast<long>(value / 60.0f);
  out.seconds = std::lround(std::fmod(value, 60.0f));
  if (out.seconds >= 60) {
    out.seconds -= 60;
    ++out.minutes;
  }
  return out;
}
}  // namespace

std::string priceLabel(int32_t price) { return price == 0 ? std::string("FREE") : std::to_string(price) + " COINS"; }

std::string storePriceLabel(int32_t price) { return price == 0 ? std::string("FREE") : std::to_string(price); }

std::string objectiveTimeText(float seconds) {
  const MinutesSeconds t = split(seconds);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ldMIN ", t.minutes, t.seconds);
  return buffer;
}

std::string levelTimeText(float seconds) {
  const MinutesSeconds t = split(seconds);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ldMIN ", t.minutes, t.seconds);
  return buffer;
}

}  // namespace brine
