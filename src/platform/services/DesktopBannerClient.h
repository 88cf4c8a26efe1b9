#pragma once
// The desktop shows no banner adverts; the slot height comes from the settings (0 by default)
// so a layout that leaves room for one can still be tried on the desktop.
#include "platform/services/BannerClient.h"

namespace bc {

class DesktopBannerClient final : public BannerClient {
 public:
  explicit DesktopBannerClient(float heightPixels);
  void initialize(const std::string& appId) override { appId_ = appId; }
  float topBannerHeightPixels() const override { return heightPixels_; }

 private:
  float heightPixels_;
  std::string appId_;
};

}  // namespace bc
