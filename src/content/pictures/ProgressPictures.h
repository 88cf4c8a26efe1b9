#pragma once
// The pictures of the objective screen, the store and the rating panel, drawn by our own code:
// "FishingRod/1".."/20" (one per rod, stronger rods thicker and richer), "Biat/1".."/13" (one per
// bait), and the small UI pictures below.
#include <string_view>

#include "data/Enums.h"
#include "platform/render/Texture.h"

namespace brine::pictures {

inline constexpr int kRodPictureWidth = 256;
inline constexpr int kRodPictureHeight = 128;
inline constexpr int kBaitPictureSize = 128;
inline constexpr int kIconSize = 96;

// UI pictures, by path.
inline constexpr std::string_view kStarGold = "UI/StarGold";
inline constexpr std::string_view kStarBlack = "UI/StarBlack";
inline constexpr std::string_view kLock = "UI/Lock";
inline constexpr std::string_view kCoin = "UI/Coin";
inline constexpr std::string_view kTick = "UI/Tick";
inline constexpr std::string_view kWarning = "UI/Warning";
inline constexpr std::string_view kVideo = "UI/Video";

bc::TexturePtr makeRodPicture(FishingRod rod);
bc::TexturePtr makeBaitPicture(BiatType bait);
// One of the UI paths above; null for any other path.
bc::TexturePtr makeIcon(std::string_view path);

// Registers every picture above with the resources (each drawn on first use).
void registerProgressPictures();

}  // namespace brine::pictures
