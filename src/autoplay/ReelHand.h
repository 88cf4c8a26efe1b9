#pragma once
// The bot's thumb on the reel during a fight. It looks at the catch indicator and the reel knob
// on screen (as old as the profile's reaction time), works out the fish's pull from them (the
// indicator shows half the pull plus half the reel), aims the reel where it would centre the
// indicator, and moves the pointer there through the same press and drag a player makes.
#include <array>
#include <random>

#include "autoplay/Profile.h"
#include "platform/runtime/ScriptPlayer.h"
#include "platform/ui/Widgets.h"

namespace brine::autoplay {

class ReelHand {
 public:
  explicit ReelHand(const Profile& profile);

  // One frame of the fight at game time `now` (unscaled seconds).
  void fight(bc::Slider& reel, const bc::Slider& catchBar, bc::ScriptPointer& pointer, double now);
  void letGo(bc::ScriptPointer& pointer);
  bool holding() const { return holding_; }

 private:
  struct Sight {
    double at = 0.0;
    float indicator = 0.0f;
    float reel = 0.0f;
  };
  // The newest sight at least the reaction time old; false when the fight is younger than that.
  bool sightAged(double now, Sight& sight, Sight& before) const;
  float aimFor(const Sight& sight, const Sight& before);
  void moveThumb(float aim, float dt);

  Profile profile_;
  // Two seconds of sights at 60 frames a second, oldest overwritten: nothing is allocated per frame.
  std::array<Sight, 128> sights_{};
  std::size_t sightCount_ = 0;
  std::size_t nextSight_ = 0;
  bool holding_ = false;
  float thumb_ = 0.0f;
  float thumbSpeed_ = 0.0f;
  double lastFrame_ = 0.0;
  float wobble_ = 0.0f;
  double wobbleUntil_ = 0.0;
  std::mt19937 random_;
  std::normal_distribution<float> spread_{0.0f, 1.0f};
};

}  // namespace brine::autoplay
