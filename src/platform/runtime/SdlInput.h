#pragma once
// Turns SDL events into the engine's input: the mouse acts as the primary touch pointer, touch
// fingers as touches, keys by the engine's names, typed text, the wheel; the accelerometer comes
// from an SDL sensor when there is one and reads (0, 0, 0) otherwise.
#include <SDL2/SDL.h>

#include "platform/core/Input.h"

namespace bc {

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  // Feeds one event; returns false for events it does not handle.
  bool handle(const SDL_Event& event, Input& input, int windowHeight);
  void pollSensors(Input& input);
  static Key translate(SDL_Keycode key);

 private:
  SDL_Sensor* accelerometer_ = nullptr;
  bool sensorsStarted_ = false;
};

}  // namespace bc
