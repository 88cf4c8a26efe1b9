#pragma once
// On a panel that opens over a screen (a modal, the task-complete card): a soft whoosh each
// time it is shown, but not when it comes up with its scene, and once for panels that open
// together.
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace brine {

class PanelWhoosh : public bc::Behaviour {
 public:
  static constexpr float kSpacingSeconds = 0.2f;

  PanelWhoosh();
  void onEnable() override;

 private:
  std::int64_t builtOnFrame_;  // awake waits for a hidden panel's first showing, so not there
};

}  // namespace brine
