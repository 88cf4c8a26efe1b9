#include "play/FightSounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "play/GamePlay.h"
#include "shell/AudioController.h"

namespace brine {

float FightSounds::creakVolume(float strainShare) {
  const float x = bc::clamp01((strainShare - kCreakFrom) / (1.0f - kCreakFrom));
  return 0.9f * x * x * (3.0f - 2.0f * x);
}

float FightSounds::creakPitch(float strainShare) { return 0.92f + 0.18f * bc::clamp01(strainShare); }

void FightSounds::start() {
  // The sound switch lives in the main menu, so it holds for the whole play scene.
  AudioController* audio = AudioController::instance.get();
  const bool off = audio && !audio->IsSoundOn();
  for (bc::AudioSource* s : {bite.get(), creak.get(), ratchet[0].get(), ratchet[1].get(), landing.get()})
    if (s) s->setMute(off);
}

void FightSounds::takeClips() {
  const auto take = [](const bc::Ref<bc::AudioSource>& source, const char* name) {
    if (bc::AudioSource* s = source.get(); s && !s->clip) s->clip = SoundBank::clip(name);
  };
  take(bite, "Bite");
  take(creak, "StrainCreak");
  take(ratchet[0], "ReelRatchet");
  take(ratchet[1], "ReelRatchet");
  take(landing, "LandingSplash");
  take(fanfare, "Fanfare");
}

void FightSounds::duckMusic(float seconds) const {
  if (AudioController* audio = AudioController::instance.get()) audio->DuckMusic(seconds);
}

void FightSounds::update() {
  GamePlay* g = play.get();
  if (!g) return;
  if (g->fishfound && !heardBite_) {
    heardBite_ = true;
    takeClips();
    if (bc::AudioSource* s = bite.get()) {
      s->play();
      if (s->clip) duckMusic(static_cast<float>(s->clip->lengthSeconds()));
    }
    // Started once at no volume; strain only turns it up.
    if (bc::AudioSource* s = creak.get()) {
      s->setVolume(0.0f);
      s->play();
    }
  }
  const bool landed = g->bfishCaught && g->fight.landed();
  if (landed && !heardLanding_) {
    heardLanding_ = true;
    if (bc::AudioSource* s = landing.get()) s->play();
    const bc::AudioSource* f = fanfare.get();
    duckMusic(f && f->clip ? static_cast<float>(f->clip->lengthSeconds()) : 1.0f);
  }

  // Winding and strain count only while the fight runs: not before the bite, after its end, in
  // the pause or with the clock out (time scale 0).
  const bool fighting = g->fishfound && !g->bfishCaught && !g->isPaused && bc::Time::timeScale() > 0.0f;
  const bc::Slider* reel = g->slider.get();
  if (fighting && reel) windRatchet(reel->value());
  else lastReel_ = -1.0f;
  const FightTally& f = g->fight;
  // A practice line without real strain has no limit to near.
  const float share = f.strainLimit > 0.0f && f.strainLimit < 1e30f ? f.strain / f.strainLimit : 0.0f;
  followStrain(share, fighting);
}

void FightSounds::windRatchet(float reel) {
  if (lastReel_ >= 0.0f) teeth_ += std::abs(reel - lastReel_) * kTeethPerTravel;
  lastReel_ = reel;
  if (teeth_ < 1.0f) return;
  // One tick a frame at most; a faster wind keeps up to one tooth in hand, not a backlog.
  teeth_ = std::min(teeth_ - 1.0f, 1.0f);
  if (bc::AudioSource* s = ratchet[nextRatchet_].get()) s->play();
  nextRatchet_ = 1 - nextRatchet_;
}

void FightSounds::followStrain(float share, bool fighting) {
  bc::AudioSource* s = creak.get();
  if (!s || !s->isPlaying()) return;
  const float target = fighting ? creakVolume(share) : 0.0f;
  // About a tenth of a second to follow, in real time: strain grows a step per bad frame.
  const float dt = bc::Time::unscaledDeltaTime();
  const float ease = 1.0f - std::exp(-std::max(0.0f, dt) / 0.1f);
  const float level = creakLevel_ + (target - creakLevel_) * ease;
  if (level == creakLevel_ && level == 0.0f) return;
  creakLevel_ = level < 1e-4f && target == 0.0f ? 0.0f : level;
  s->setVolume(creakLevel_);
  s->setPitch(creakPitch(share));
}

}  // namespace brine
