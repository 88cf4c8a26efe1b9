/*
 * Checks a pixel buffer, creates the target's parent folders and hands the rows to stb for
 * encoding; the RGB and RGBA entry points differ only in the channel count they pass on.
 */
#include "platform/render/PngWriter.h"

#include <stb/stb_image_write.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace bc {

namespace {
bool writeChannels(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb, int channels) {
  if (path.empty()) {
    logLine("PNG not written: no file name given");
    return false;
  }
  // The sign checks come first because a negative size would turn huge in the cast. A 2 x 2 RGB
  // picture needs 12 bytes; a longer buffer is accepted and its tail ignored.
  if (width <= 0 || height <= 0 ||
      rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels)) {
    logLine("PNG " + path + " not written: the picture is " + std::to_string(width) + "x" + std::to_string(height) +
            " with " + std::to_string(rgb.size()) + " bytes");
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, so this step is skipped and ec stays clear.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    logLine("PNG " + path + " not written: cannot create " + parent.string() + " (" + ec.message() + ")");
    return false;
  }
  // The last argument is the row stride in bytes, which assumes rows without padding.
  if (!stbi_write_png(path.c_str(), width, height, channels, rgb.data(), width * channels)) {
    logLine("PNG " + path + " could not be written");
    return false;
  }
  return true;
}
}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  return writeChannels(path, width, height, rgb, 3);
}

bool writePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  return writeChannels(path, width, height, rgba, 4);
}

}  // namespace bc
