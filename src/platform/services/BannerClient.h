#pragma once
// The banner-capable advert client, which the game uses only to learn how tall a full-width
// banner at the top of the screen is on this device. Main thread only.
#include <string>

namespace bc {

class BannerClient {
 public:
  virtual ~BannerClient() = default;
  virtual void initialize(const std::string& appId) = 0;
  virtual float topBannerHeightPixels() const = 0;
};

}  // namespace bc
