#pragma once
// The game's icon for desktop menus and the window: a fish leaping at a hook over the sea, on a
// rounded tile. Drawn at any size from one design, so every installed size is sharp.
#include <filesystem>

#include "content/pictures/PictureCanvas.h"

namespace brine::pictures {

PictureCanvas drawAppIcon(int size);
// Draws the icon at `size` pixels square into a PNG (with transparent corners). False, after one
// log line, when it cannot be written.
bool writeAppIcon(int size, const std::filesystem::path& file);

}  // namespace brine::pictures
