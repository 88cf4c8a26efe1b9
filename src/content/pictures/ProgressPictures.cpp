#include "content/pictures/ProgressPictures.h"

#include <array>
#include <string>

#include "platform/core/Resources.h"

namespace brine::pictures {

void registerProgressPictures() {
  for (int32_t r = 0; r < kFishingRodCount; ++r) {
    const auto rod = static_cast<FishingRod>(r);
    bc::Resources::registerAsset<bc::Texture>("FishingRod/" + std::to_string(resourceNumber(rod)),
                                              std::function<bc::TexturePtr()>([rod] { return makeRodPicture(rod); }));
  }
  for (int32_t b = 0; b < kBiatTypeCount; ++b) {
    const auto bait = static_cast<BiatType>(b);
    bc::Resources::registerAsset<bc::Texture>("Biat/" + std::to_string(resourceNumber(bait)),
                                              std::function<bc::TexturePtr()>([bait] { return makeBaitPicture(bait); }));
  }
  static constexpr std::array<std::string_view, 7> kIcons = {kStarGold, kStarBlack, kLock, kCoin, kTick, kWarning, kVideo};
  for (std::string_view path : kIcons)
    bc::Resources::registerAsset<bc::Texture>(path, std::function<bc::TexturePtr()>([path] { return makeIcon(path); }));
}

}  // namespace brine::pictures
