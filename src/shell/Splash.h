#pragma once
// The first scene's behaviour: starts the games-service sign-in, fixes the frame-rate target and
// moves on to the main menu five seconds later, whatever became of the sign-in.
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace brine {

class Splash : public bc::Behaviour {
 public:
  static constexpr float kSeconds = 5.0f;
  static constexpr int kFrameRate = 60;

  void start() override;

 private:
  bc::Routine StartMenu();
};

}  // namespace brine
