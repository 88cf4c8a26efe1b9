/*
 * Builds the stored keys that end in a number; changing a prefix or the numbering would leave
 * progress saved under the old keys unfound.
 */
#include "data/Utility.h"

namespace brine {
namespace {
std::string numbered(std::string_view prefix, int32_t number) {
  std::string key(prefix);
  key += std::to_string(number);
  return key;
}
}  // namespace

std::string Utility::levelKey(int32_t levelNumber) { return numbered(LEVEL_NUMBER, levelNumber); }
std::string Utility::levelAssistedKey(int32_t levelNumber) { return numbered(LEVEL_ASSISTED, levelNumber); }
// Values count from 0 but keys from 1, so value 2 gives "fishingRod3".
std::string Utility::rodKey(int32_t rodValue) { return numbered(FishingRod, rodValue + 1); }
std::string Utility::rodKey(brine::FishingRod rod) {
  return numbered(FishingRod, resourceNumber(rod));
}
std::string Utility::baitKey(int32_t baitValue) { return numbered(Biat, baitValue + 1); }
std::string Utility::baitKey(BiatType bait) { return numbered(Biat, resourceNumber(bait)); }

}  // namespace brine
