#pragma once
// Drives its object forward along its own forward axis at 2 units per second.
#include "platform/core/Behaviour.h"

namespace brine {

class RunCar : public bc::Behaviour {
 public:
  void update() override;
};

}  // namespace brine
