#pragma once
// The share sheet: hands a text and a picture file to whatever the platform shares with.
// Main thread only.
#include <string_view>

namespace bc {

class ShareClient {
 public:
  virtual ~ShareClient() = default;
  // An empty imagePath shares the text alone.
  virtual void share(std::string_view text, std::string_view imagePath) = 0;
};

}  // namespace bc
