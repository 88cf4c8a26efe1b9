/*
 * Copies the text and the picture path of each share into strings of its own, because the caller's
 * views need not outlive the call; nothing is opened.
 */
#pragma once
// Share sheet for tests: remembers every share.
#include <string>
#include <vector>

#include "platform/services/ShareClient.h"

namespace bc {

class FakeShareClient final : public ShareClient {
 public:
  struct Shared {
    std::string text;
    std::string imagePath;
  };

  void share(std::string_view text, std::string_view imagePath) override {
    shares_.push_back({std::string(text), std::string(imagePath)});
  }
  const std::vector<Shared>& shares() const { return shares_; }

 private:
  std::vector<Shared> shares_;
};

}  // namespace bc
