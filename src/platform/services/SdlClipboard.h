#pragma once
// The desktop's clipboard through SDL; needs SDL's video part, which the game window starts.
#include "platform/services/Clipboard.h"

namespace bc {

class SdlClipboard final : public Clipboard {
 public:
  bool setText(std::string_view text) override;
  std::string text() override;
};

}  // namespace bc
