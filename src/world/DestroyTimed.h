#pragma once
// Removes its object `time` game seconds after its first frame.
#include "platform/core/Behaviour.h"

namespace brine {

class DestroyTimed : public bc::Behaviour {
 public:
  float time = 5.0f;

  void start() override;
  void onEnable() override;

 private:
  void schedule();

  float deadline_ = 0.0f;
  bool armed_ = false;
};

}  // namespace brine
