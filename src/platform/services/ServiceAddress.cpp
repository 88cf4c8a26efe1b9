/*
 * Sorts service addresses by scheme, turns file addresses into local paths and shortens addresses
 * for logs. The scheme is whatever stands before "://", in lower case, and both the sorting and
 * the path conversion rely on it.
 */
#include "platform/services/ServiceAddress.h"

#include <algorithm>
#include <cctype>

namespace bc {
namespace {

std::string schemeOf(const std::string& address) {
  const std::size_t end = address.find("://");
  if (end == std::string::npos) return {};
  std::string scheme = address.substr(0, end);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

// Gives -1 for a character that is no hex digit, which the escape decoding below tests for.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

AddressKind addressKind(const std::string& address) {
  if (address.empty()) return AddressKind::Unsupported;
  const std::string scheme = schemeOf(address);
  if (scheme == "http" || scheme == "https") return AddressKind::Http;
  if (scheme == "file") return AddressKind::File;
  return address.find("://") == std::string::npos ? AddressKind::File : AddressKind::Unsupported;
}

std::string filePathOf(const std::string& address) {
  if (schemeOf(address) != "file") return address;
  std::string rest = address.substr(address.find("://") + 3);
  // Erases 9 of the 10 matched characters to keep the slash: "localhost/tmp/a" becomes "/tmp/a".
  if (rest.starts_with("localhost/")) rest.erase(0, 9);
  std::string path;
  path.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Both digits must exist inside the text: "%2F" gives 2 * 16 + 15 = 47, a slash, while a
    // cut-off or malformed escape is copied as it stands.
    if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 && hexDigit(rest[i + 2]) >= 0) {
      path += static_cast<char>(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

std::string addressForLog(const std::string& address) {
  std::string shown = address.substr(0, address.find_first_of("?#"));
  if (const std::size_t scheme = shown.find("://"); scheme != std::string::npos) {
    const std::size_t hostStart = scheme + 3;
    const std::size_t hostEnd = std::min(shown.find('/', hostStart), shown.size());
    const std::size_t at = shown.rfind('@', hostEnd);
    if (at != std::string::npos && at >= hostStart) shown.erase(hostStart, at + 1 - hostStart);
  }
  return shown;
}

}  // namespace bc
