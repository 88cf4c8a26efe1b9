#pragma once
// Opens an address with the app that handles its scheme (browser, store, mail). Main thread only.
#include <string>
#include <string_view>

namespace bc {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when nothing could open it (the reason is logged).
  virtual bool open(std::string_view address) = 0;
};

// "file://" and the path with every byte outside the unreserved set and "/" escaped as %XX.
std::string fileUrl(std::string_view absolutePath);

}  // namespace bc
