/*
 * Looks up the BoatController on its own object at start and, while it has one, gives it a sine of
 * the summed frame times as its second input each frame.
 */
#include "world/IdleHelm.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "world/BoatController.h"

namespace brine {

void IdleHelm::start() {
  boat_ = gameObject().getComponent<BoatController>();
  if (!boat_) {
    bc::logLine("IdleHelm: " + gameObject().path() + " has no BoatController to steer");
    return;
  }
  boat_->steeredByPlayer = false;
}

void IdleHelm::update() {
  BoatController* boat = boat_.get();
  if (!boat) return;
  elapsed_ += bc::Time::deltaTime();
  constexpr float kTwoPi = 6.2831853f;
  // With the defaults the input peaks at 0.2 after 4.5 s, is 0 again at 9 s and reaches -0.2 at
  // 13.5 s.
  boat->setInputs(0.0f, amplitude * std::sin(kTwoPi * elapsed_ / periodSeconds));
}

}  // namespace brine
