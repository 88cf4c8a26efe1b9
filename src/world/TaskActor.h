#pragma once
// Puts the fish (or the bait) of the task being fished under its object the first time the
// object is shown: the underwater view shows the very fish the player is about to hook.
#include "platform/core/Behaviour.h"

namespace brine::models {

class TaskActor : public bc::Behaviour {
 public:
  enum class Kind { Fish, Bait };
  Kind kind = Kind::Fish;
  float scale = 1.0f;
  // Fish only: a fish shorter than this many units from mouth to tail (after scale and the
  // task's size) is drawn this long, so a small kind still reads in a wide view. 0: no floor.
  float minimumLength = 0.0f;
  void onEnable() override;

 private:
  bool placed_ = false;
};

}  // namespace brine::models
