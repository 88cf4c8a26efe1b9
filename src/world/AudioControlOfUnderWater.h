#pragma once
// The underwater view's sound: muted from its first frame when the player has sound off.
#include "platform/core/Behaviour.h"

namespace brine {

class AudioControlOfUnderWater : public bc::Behaviour {
 public:
  void start() override;
};

}  // namespace brine
