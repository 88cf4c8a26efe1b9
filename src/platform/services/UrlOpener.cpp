/*
 * Builds file URLs by percent-encoding a path byte by byte.
 */
#include "platform/services/UrlOpener.h"

namespace bc {

std::string fileUrl(std::string_view absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : absolutePath) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      // High nibble first: a space (0x20) gives %20, and each byte of a multi-byte UTF-8 character
      // gets its own escape.
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xf];
    }
  }
  return url;
}

}  // namespace bc
