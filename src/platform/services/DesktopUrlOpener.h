#pragma once
// Opens addresses through SDL, which hands them to the desktop's opener (xdg-open on Linux);
// without that opener it says it could not.
#include "platform/services/UrlOpener.h"

namespace bc {

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool open(std::string_view address) override;
};

}  // namespace bc
