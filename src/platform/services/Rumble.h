#pragma once
// Shaking the player's gamepad. A window's client reaches the pad in use through SDL; a headless
// run has none (the slot stays empty). Main thread only.
#include <cstdint>
#include <vector>

namespace bc {

class Rumble {
 public:
  virtual ~Rumble() = default;
  // Strengths of the low (heavy) and high (buzzing) motors, 0..1, for a time; a new shake takes
  // the place of one still running.
  virtual void shake(float low, float high, std::uint32_t milliseconds) = 0;
};

// Keeps every shake asked for, for tests.
class RecordingRumble final : public Rumble {
 public:
  struct Shake {
    float low = 0.0f, high = 0.0f;
    std::uint32_t milliseconds = 0;
  };
  void shake(float low, float high, std::uint32_t milliseconds) override { shakes.push_back({low, high, milliseconds}); }
  std::vector<Shake> shakes;
};

}  // namespace bc
