#pragma once
// Stands in for a hidden DestroyTimed: hidden objects run no routines, so this watcher, on an
// active object of the same scene, destroys the hidden one when its time comes, then itself.
#include "platform/core/Behaviour.h"

namespace brine {

class DestroyWhenDue : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> target;
  float deadline = 0.0f;  // game time

  void update() override;
};

}  // namespace brine
