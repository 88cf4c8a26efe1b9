#pragma once
// Opens addresses through SDL, which hands them to the desktop's opener (xdg-open on Linux).
#include "platform/services/UrlOpener.h"

namespace bc {

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool open(std::string_view address) override;
};

}  // namespace bc
