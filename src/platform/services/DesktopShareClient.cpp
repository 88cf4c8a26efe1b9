/*
 * Copies the text first and then passes the picture to the opener as a file address; a failed copy
 * is logged and does not hold back the picture.
 */
#include "platform/services/DesktopShareClient.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"

namespace bc {

void DesktopShareClient::share(std::string_view text, std::string_view imagePath) {
  if (!text.empty() && SDL_SetClipboardText(std::string(text).c_str()) != 0)
    logLine(std::string("share: cannot copy the text to the clipboard (") + SDL_GetError() + ")");
  if (imagePath.empty()) return;
  std::error_code ec;
  // A file address has no working directory to be relative to, so the path is made absolute first.
  const std::filesystem::path image = std::filesystem::absolute(std::filesystem::path(imagePath), ec);
  if (ec || !std::filesystem::is_regular_file(image, ec)) {
    logLine("share: the picture " + std::string(imagePath) + " is missing");
    return;
  }
  // The opener logs its own failure.
  opener_.open(fileUrl(image.string()));
}

}  // namespace bc
