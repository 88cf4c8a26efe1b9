#pragma once
// The fight as heard: the bite's plop and tug, the reel's ratchet ticking a tooth at a time as
// the player winds, the rod and line creaking louder as strain nears the tear, and the splash of
// the landed fish (its fanfare is the scene's soundForObjectiveComplete). Each event is seen as a
// change of the play controller's state, so the fight's own code plays none of them and its
// rules and timings stay as they are. Under the sound switch; the music ducks under the bite and
// the landing. The clips are taken from the sound bank at the bite, so a scene built before the
// first frame never waits for them.
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace brine {

class GamePlay;

class FightSounds : public bc::Behaviour {
 public:
  // Teeth the ratchet passes over the reel's whole travel: the keyboard's steady wind (0.9 of
  // the travel a second) ticks about 20 times a second, a fast drag up to one tick a frame.
  static constexpr float kTeethPerTravel = 22.0f;
  // The creak is silent below this share of the strain limit and full at the limit.
  static constexpr float kCreakFrom = 0.35f;

  bc::Ref<GamePlay> play;
  bc::Ref<bc::AudioSource> bite;
  bc::Ref<bc::AudioSource> creak;  // looping
  bc::Ref<bc::AudioSource> ratchet[2];  // alternated, so a tick never cuts the last one's ring
  bc::Ref<bc::AudioSource> landing;
  bc::Ref<bc::AudioSource> fanfare;  // soundForObjectiveComplete's, played as it is shown

  // The creak's volume and pitch for a share of the strain limit (0 silent).
  static float creakVolume(float strainShare);
  static float creakPitch(float strainShare);

  void start() override;
  void update() override;

 private:
  void takeClips();
  void duckMusic(float seconds) const;
  void windRatchet(float reel);
  void followStrain(float share, bool fighting);

  bool heardBite_ = false;
  bool heardLanding_ = false;
  float lastReel_ = -1.0f;  // the reel's value last frame; -1 while the player cannot wind
  float teeth_ = 0.0f;      // travel toward the next tooth, in teeth
  int nextRatchet_ = 0;
  float creakLevel_ = 0.0f;  // eased toward the strain's level, so it swells rather than steps
};

}  // namespace brine
