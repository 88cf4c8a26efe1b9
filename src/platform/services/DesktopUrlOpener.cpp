#include "platform/services/DesktopUrlOpener.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/ServiceAddress.h"

namespace bc {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// SDL hands the address to xdg-open in a child it does not wait for, so a system without
// xdg-open still reports success: look for it first.
bool desktopOpenerFound() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    std::error_code ec;
    if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / "xdg-open", ec)) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}
#else
bool desktopOpenerFound() { return true; }
#endif

}  // namespace

bool DesktopUrlOpener::open(std::string_view address) {
  const std::string url(address);
  if (url.empty()) {
    logLine("open address: the address is empty");
    return false;
  }
  // The query may carry what the player wrote (a feedback mail's body); the log gets the rest.
  if (!desktopOpenerFound()) {
    logLine("open address: nothing could open " + addressForLog(url) + " (no xdg-open on this system)");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    logLine("open address: nothing could open " + addressForLog(url) + " (" + SDL_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace bc
