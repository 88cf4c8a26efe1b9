#pragma once
// Turns SDL events into the engine's input: the mouse acts as the primary touch pointer, touch
// fingers as touches, keys by the engine's names, typed text, the wheel; the accelerometer comes
// from an SDL sensor when there is one and reads (0, 0, 0) otherwise. Game controllers come and
// go while the game runs: the first one plugged in is the pad, and when it goes away the next one
// still plugged in takes over.
#include <SDL2/SDL.h>

#include <cstdint>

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
  static PadButton translate(SDL_GameControllerButton button);  // PadButton::Count when not ours
  static PadAxis translate(SDL_GameControllerAxis axis);        // PadAxis::Count when not ours
  // SDL's raw axis reading in the engine's range: sticks -1..1 with y up, triggers 0..1.
  static float axisValue(PadAxis axis, Sint16 raw);

  // Shakes the pad in use (strengths 0..1); false without a pad or when it cannot rumble.
  bool rumble(float low, float high, std::uint32_t milliseconds);

 private:
  void openPad(int deviceIndex, Input& input);
  void closePad(SDL_JoystickID id, Input& input);

  SDL_Sensor* accelerometer_ = nullptr;
  bool sensorsStarted_ = false;
  bool padsStarted_ = false;
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
};

}  // namespace bc
