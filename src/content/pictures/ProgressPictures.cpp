/*
 * Links each rod, bait and icon path to the function that paints it. The loops number rods and
 * baits through resourceNumber, and picture() wraps each painter so that it runs on use, not at
 * registration.
 */
#include "content/pictures/ProgressPictures.h"

#include <array>
#include <functional>
#include <string>

#include "platform/core/Resources.h"

namespace brine::pictures {

namespace {
// Painted when first drawn, so a run that draws nothing never paints it.
void picture(std::string path, std::function<bc::TexturePtr()> make) {
  bc::Resources::registerAsset<bc::Texture>(
      path, std::function<bc::TexturePtr()>([path, make = std::move(make)] { return bc::Texture::paintedOnUse(path, make); }));
}
}  // namespace

void registerProgressPictures() {
  for (int32_t r = 0; r < kFishingRodCount; ++r) {
    const auto rod = static_cast<FishingRod>(r);
    // The value is copied into the closure because the loop variable is gone when it runs.
    picture("FishingRod/" + std::to_string(resourceNumber(rod)), [rod] { return makeRodPicture(rod); });
  }
  for (int32_t b = 0; b < kBiatTypeCount; ++b) {
    const auto bait = static_cast<BiatType>(b);
    picture("Biat/" + std::to_string(resourceNumber(bait)), [bait] { return makeBaitPicture(bait); });
  }
  // The views point at string literals, so the closures can keep them.
  static constexpr std::array<std::string_view, 7> kIcons = {kStarGold, kStarBlack, kLock, kCoin, kTick, kWarning, kVideo};
  for (std::string_view path : kIcons) picture(std::string(path), [path] { return makeIcon(path); });
}

}  // namespace brine::pictures
