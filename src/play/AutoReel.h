#pragma once
// The scripted angler behind "autoreel on": during a fight it holds the reel slider with the
// script's pointer and drags it against the fish's pull, so the catch indicator stays in the
// middle of its good band. It touches the slider as a player would, so every slider event fires.
// Outside a fight it lets go.
#include "platform/runtime/ScriptPlayer.h"

namespace brine {

class AutoReel {
 public:
  void step(bc::ScriptPointer& pointer);
  void letGo(bc::ScriptPointer& pointer);
  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
};

}  // namespace brine
