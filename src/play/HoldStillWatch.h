#pragma once
// Notices a player who holds the reel still while the marker is out of the green, so the fight
// can tell them how to play it. Still means the reel stayed within a small span for three
// seconds; the pull sweeps the marker across the green now and then even so, so it is enough
// that the marker spent most of that span out of the good band and is out of it now. The hint
// then shows for four seconds, at most three times a fight, and goes as soon as the reel moves.

namespace brine {

class HoldStillWatch {
 public:
  static constexpr float kStillSeconds = 3.0f;
  static constexpr float kStillSpan = 0.03f;  // reel travel that still counts as holding still
  static constexpr float kShowSeconds = 4.0f;
  static constexpr int kMostShows = 3;

  // One frame: its time, the reel's value, whether the marker is in the good band and whether
  // the hint may show at all (a fight on, no lesson text of the tutorials on screen).
  void feed(float dt, float reel, bool inGood, bool allowed);
  bool showing() const { return showLeft_ > 0.0f; }
  int timesShown() const { return shows_; }

 private:
  bool anchored_ = false;
  float anchor_ = 0.0f;  // where the reel was when it last moved
  float still_ = 0.0f;
  float outside_ = 0.0f;  // of still_, the time the marker was out of the good band
  float showLeft_ = 0.0f;
  int shows_ = 0;
};

}  // namespace brine
