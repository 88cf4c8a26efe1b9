#pragma once
// When and how the hooked fish shows at the surface: at each turning point of its pull, the
// harder the turn the more of it is seen (a swirl, a fin, a splash, a jump clear of the water).
// Fed from the fight's numbers each frame; it keeps no history beyond the last frame.

namespace brine {

enum class FishShowKind { Swirl, Fin, Splash, Jump };

// How hard a turn is, 0 to 1: half from where the pull turned (a turn at its far end is the fish
// running), half from how far the catch indicator is off the middle (a fish winning shows off).
float turnStrength(float pull, float indicator);
FishShowKind showKindFor(float strength);

class PullTurnWatch {
 public:
  // One frame of the fight's pull; true on the frame it is first seen going back the way it
  // came. Frames where it stands still (the turn's pause, a frozen clock) do not count.
  bool feed(float pull);
  // The pull where it turned, for the frame feed returned true.
  float turnedAt() const { return turnedAt_; }
  int turns() const { return turns_; }
  void reset() { *this = PullTurnWatch{}; }

 private:
  bool seen_ = false;
  float last_ = 0.0f;
  int direction_ = 0;  // +1 rising, -1 falling, 0 not known yet
  float turnedAt_ = 0.0f;
  int turns_ = 0;
};

}  // namespace brine
