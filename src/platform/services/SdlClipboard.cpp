/*
 * Copies text to and from the system clipboard through SDL, reading an unavailable text as empty.
 */
#include "platform/services/SdlClipboard.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace bc {

bool SdlClipboard::setText(std::string_view text) {
  // SDL needs a terminating zero, which a string_view does not promise.
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    logLine(std::string("clipboard: cannot copy (") + SDL_GetError() + ")");
    return false;
  }
  return true;
}

std::string SdlClipboard::text() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace bc
