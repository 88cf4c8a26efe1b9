#pragma once
// How far the music is held down under a gameplay cue (the bite, the landing, the line snapping,
// a jingle), so the cue is heard clearly: a few dB, eased down quickly and back up slowly, in
// decibels so both ramps sound even. Plain arithmetic, stepped with the frame's real time.
namespace brine {

class MusicDucking {
 public:
  static constexpr float kDepthDb = -8.0f;
  static constexpr float kAttackSeconds = 0.15f;   // from full level to the depth
  static constexpr float kReleaseSeconds = 0.9f;   // from the depth back to full level

  // Holds the music down for `seconds` from now; a longer hold already running is kept.
  void duck(float seconds);
  // Moves on by `dt` real seconds and gives the music's gain, in (0, 1].
  float advance(float dt);
  float gain() const;
  // Whether the gain is below 1 or about to be.
  bool active() const { return hold_ > 0.0f || levelDb_ < 0.0f; }

 private:
  float hold_ = 0.0f;
  float levelDb_ = 0.0f;
};

}  // namespace brine
