#include "platform/services/DesktopUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace bc {

bool DesktopUrlOpener::open(std::string_view address) {
  const std::string url(address);
  if (url.empty()) {
    logLine("open address: the address is empty");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    logLine("open address: nothing could open " + url + " (" + SDL_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace bc
