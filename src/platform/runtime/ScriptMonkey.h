#pragma once
// Random input for soak runs, behind the script command "monkey S [SEED]": for S seconds of
// unscaled time it taps whatever buttons are active and uncovered, drags sliders to random
// values, holds the pointer down, taps anywhere and presses the game's keys, one gesture after
// another. Its own generator, seeded from the command, picks everything, so a seed replays the
// same storm; the game's random numbers are left alone.
#include <cstdint>
#include <random>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace bc {

class ScriptPointer;

class ScriptMonkey {
 public:
  explicit ScriptMonkey(std::uint64_t seed) : rng_(seed) {}
  // One frame of input.
  void step(Engine& engine, Input& input, ScriptPointer& pointer);
  // Lets go of anything still held (the pointer and the key).
  void letGo(Input& input, ScriptPointer& pointer);

 private:
  enum class Gesture { Idle, Tap, Slide, Hold, Key };
  void begin(Engine& engine, Input& input, ScriptPointer& pointer);
  int frames(int least, int most);
  float unit();

  std::mt19937_64 rng_;
  Gesture gesture_ = Gesture::Idle;
  int framesLeft_ = 0;
  Ref<GameObject> slider_;
  Key key_ = Key::None;
};

}  // namespace bc
