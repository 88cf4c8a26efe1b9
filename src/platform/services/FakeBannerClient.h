#pragma once
// Banner sizes for tests: reports the height the test sets and remembers the initialisations.
#include <string>
#include <vector>

#include "platform/services/BannerClient.h"

namespace bc {

class FakeBannerClient final : public BannerClient {
 public:
  void setHeightPixels(float height) { heightPixels_ = height; }
  const std::vector<std::string>& initializations() const { return initializations_; }

  void initialize(const std::string& appId) override { initializations_.push_back(appId); }
  float topBannerHeightPixels() const override { return heightPixels_; }

 private:
  float heightPixels_ = 0.0f;
  std::vector<std::string> initializations_;
};

}  // namespace bc
