#pragma once
// Address opener for tests: remembers every address and answers as the test says.
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace bc {

class FakeUrlOpener final : public UrlOpener {
 public:
  void setSucceeds(bool succeeds) { succeeds_ = succeeds; }
  const std::vector<std::string>& opened() const { return opened_; }

  bool open(std::string_view address) override {
    opened_.emplace_back(address);
    return succeeds_;
  }

 private:
  bool succeeds_ = true;
  std::vector<std::string> opened_;
};

}  // namespace bc
