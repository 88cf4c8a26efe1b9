#pragma once
// The helm of a boat that nobody drives: it swings slowly from side to side, so the boat yaws
// and rocks a little where it lies and its motors follow, whatever the player does.
#include "platform/core/Behaviour.h"

namespace brine {

class BoatController;

class IdleHelm : public bc::Behaviour {
 public:
  float amplitude = 0.2f;      // share of a full sideways tilt at the swing's ends
  float periodSeconds = 18.0f;  // one swing there and back

  void start() override;
  void update() override;

 private:
  bc::Ref<BoatController> boat_;
  float elapsed_ = 0.0f;
};

}  // namespace brine
