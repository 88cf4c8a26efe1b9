#pragma once
// Removes its object `time` game seconds after its first frame, hidden or shown.
#include "platform/core/Behaviour.h"

namespace brine {

class DestroyWhenDue;

class DestroyTimed : public bc::Behaviour {
 public:
  float time = 5.0f;

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void schedule();

  float deadline_ = 0.0f;
  bool armed_ = false;
  bc::Ref<DestroyWhenDue> watch_;  // keeps the time while the object is hidden
};

}  // namespace brine
