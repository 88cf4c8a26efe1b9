#pragma once
// Writes a picture of tightly packed RGB rows (top row first) to a PNG file, creating the
// folders on the way. A failure writes one log line and returns false.
#include <cstdint>
#include <string>
#include <vector>

namespace bc {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
// The same for RGBA rows (straight alpha), for pictures with transparent parts such as icons.
bool writePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace bc
