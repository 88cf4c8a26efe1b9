#pragma once
// The game's icon for desktop menus and the window: a fish leaping at a hook over the sea, on a
// rounded tile. Drawn at any size from one design, so every installed size is sharp.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/pictures/PictureCanvas.h"

namespace brine::pictures {

PictureCanvas drawAppIcon(int size);
// The icon as straight-alpha RGBA8 rows, top first (the window's icon).
std::vector<std::uint8_t> appIconRgba(int size);
// Draws the icon at `size` pixels square into a PNG (with transparent corners). False, after one
// log line, when it cannot be written.
bool writeAppIcon(int size, const std::filesystem::path& file);

}  // namespace brine::pictures
