#pragma once
// Tells a player who holds the reel still while the marker is out of the green how to fight:
// "Move the reel against the pull to keep the marker in the green". Never while a lesson of the
// tutorials is on screen, the reel's hand hint shows, the game is paused or an offer is up.
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "play/HoldStillWatch.h"

namespace brine {

class HoldStillHint : public bc::Behaviour {
 public:
  static constexpr const char* kText = "Move the reel against the pull to keep the marker in the green";
  bc::Ref<bc::Text> hint;  // look-only; shown and hidden here

  const HoldStillWatch& watch() const { return watch_; }

  void awake() override;
  void update() override;

 private:
  HoldStillWatch watch_;
};

}  // namespace brine
