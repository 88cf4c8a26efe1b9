#pragma once
// The fight's accounting, without a scene: good time while the catch indicator is in its good
// band; bad time and line strain while it is in the bad band; the strain relaxing at half speed
// anywhere else; the multiplier (one step for every two seconds of good time, announced once
// each); its penalty (once good time is above two seconds, each whole second of bad time takes
// two seconds of good time and one announced step back); the tear once the strain passes its
// limit; the landing at ten seconds of good time. The bands, the strain's growth and whether it
// tears come from `tolerances` (the standard fight unless the player eased it).
//
// Driven by the frame's time and the indicator, in two calls a frame: the play scene's update
// looks at the indicator (watchGood, watchBad), and its routine pass counts the steps due
// (takeDue..., count...). A step asked for in one frame is counted in the next frame's pass, with
// that frame's time, because the game has always counted it one frame late.
#include <array>
#include <cstdint>

#include "play/PlayRules.h"

namespace brine {

class FightTally {
 public:
  static constexpr float kLandingTime = 10.0f;

  float goodTime = 0.0f;
  float badTime = 0.0f;
  float strain = 0.0f;       // seconds of bad time not yet relaxed away
  float strainLimit = 0.0f;  // a strain above this tears the line
  int announcedSteps = 0;    // multiplier steps already announced
  int penalisedSeconds = 0;  // whole seconds of bad time already penalised
  // The bands, strain rate and tear rule in use; the play scene may change them at any frame.
  FightTolerances tolerances;

  // --- the update's look at the indicator ---------------------------------------------------------
  // In the good band, a good step is due from the next frame.
  void watchGood(float indicator, std::int64_t frame);
  // In the bad band, a bad step is due from the next frame when `countBad` (the lessons count
  // none); anywhere else the strain, while above 0, relaxes by half the frame's time. Returns
  // whether the indicator is in the bad band.
  bool watchBad(float indicator, float dt, std::int64_t frame, bool countBad);

  // --- the routine pass: the steps asked for before `frame`, good ones first ----------------------
  bool takeDueGood(std::int64_t frame) { return good_.take(frame); }
  bool takeDueBad(std::int64_t frame) { return bad_.take(frame); }

  // A step of good time; true when it reaches a multiplier step not yet announced.
  bool countGood(float dt);
  struct BadStep {
    bool penalised = false;  // two seconds of good time taken
    bool torn = false;       // the strain passed its limit and starts again from 0
  };
  BadStep countBad(float dt);

  int multiplier() const { return static_cast<int>(goodTime * 0.5f); }
  bool landed() const { return goodTime >= kLandingTime; }
  // The ring round the multiplier after a good step (the share of the landing still to go) and
  // after a bad one (full).
  float ringAfterGood() const;
  float ringAfterBad() const;

 private:
  // The frames that asked for a step and are still waiting for it; the pass runs every frame, so
  // at most two are ever pending.
  struct Pending {
    std::array<std::int64_t, 4> frames{};
    int count = 0;
    void ask(std::int64_t frame);
    bool take(std::int64_t frame);
  };
  Pending good_;
  Pending bad_;
};

}  // namespace brine
