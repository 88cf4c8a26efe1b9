#pragma once
// The window's rumble: shakes the pad SdlInput has in use, and does nothing while none is.
#include "platform/services/Rumble.h"

namespace bc {

class Runtime;

class SdlRumble final : public Rumble {
 public:
  explicit SdlRumble(Runtime& runtime) : runtime_(runtime) {}
  void shake(float low, float high, std::uint32_t milliseconds) override;

 private:
  Runtime& runtime_;
};

}  // namespace bc
