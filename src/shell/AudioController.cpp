/*
 * Turns named sound requests into clips played on a few shared sources. Clips that are not made
 * yet wait in pending_: update() fills in those that have become ready, while need() waits for the
 * one about to be played. Both end in applyFilled(), which completes what start() could not do
 * without the clip. Muting follows the two stored settings and ducking scales a remembered volume,
 * so the two work independently on the music source.
 */
#include "shell/AudioController.h"

#include <algorithm>
#include <string>

#include "content/sounds/SoundBank.h"
#include "data/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {
void setLoop(const bc::Ref<bc::AudioSource>& source, bool loop) {
  if (source) source->setLoop(loop);
}
void setMute(const bc::Ref<bc::AudioSource>& source, bool mute) {
  if (source) source->setMute(mute);
}
}  // namespace

void AudioController::awake() {
  // The earlier controller keeps the instance and a later copy removes itself, so a scene that
  // brings its own copy does not restart the music.
  if (instance && instance.get() != this) {
    bc::destroy(&gameObject());
    return;
  }
  instance = this;
  bc::dontDestroyOnLoad(&gameObject());
}

void AudioController::start() {
  if (instance.get() != this) return;  // a copy on its way out
  if (buttonClickAudioSource) {
    buttonClickAudioSource->setLoop(false);
    buttonClickAudioSource->clip = buttonclick;
  }
  // The music starts at once, also when it is switched off: it then plays muted.
  if (backGroundMusic) {
    // Read before any ducking, because update() works out the source's volume from this value.
    // Taken during a duck, it would make the lowered level permanent.
    musicVolume_ = backGroundMusic->volume();
    backGroundMusic->setLoop(true);
    // A first track that is listed but not made yet is only marked as waiting, and applyFilled()
    // starts it later. With an empty list the source plays whatever clip it already has.
    if (!backgroundSong.empty() && !backgroundSong[0]) {
      musicWaiting_ = 0;
    } else {
      if (!backgroundSong.empty()) backGroundMusic->clip = backgroundSong[0];
      backGroundMusic->play();
    }
  }
  setLoop(rottorAudioSource, false);
  setLoop(audioForSeaFx, true);
  // Applies the stored settings to the sources at launch; without it they would take effect only
  // after the player next changed one.
  CheckAudioMode();
}

bool AudioController::IsMusicOn() const { return bc::Prefs::getInt(Utility::Music, 1) == 1; }
bool AudioController::IsSoundOn() const { return bc::Prefs::getInt(Utility::Sound, 1) == 1; }

void AudioController::ChangeMusicMode() {
  // A stored value other than 1 counts as off, so flipping it writes 1.
  bc::Prefs::setInt(Utility::Music, IsMusicOn() ? 0 : 1);
  CheckAudioMode();
}

void AudioController::ChangeSoundMode() {
  bc::Prefs::setInt(Utility::Sound, IsSoundOn() ? 0 : 1);
  CheckAudioMode();
}

// Muting never stops a source: it keeps its place and is heard again where it is.
void AudioController::CheckAudioMode() {
  const bool soundOff = !IsSoundOn();
  setMute(buttonClickAudioSource, soundOff);
  setMute(audioForSeaFx, soundOff);
  setMute(otherFx, soundOff);
  setMute(rottorAudioSource, soundOff);
  setMute(uiFx, soundOff);
  setMute(backGroundMusic, !IsMusicOn());
}

void AudioController::ButtonClickSound() {
  need(&buttonclick, nullptr);
  if (buttonClickAudioSource) buttonClickAudioSource->play();
}

// The effects share one source, so each call replaces the clip of the one before. Indices 2 to 4
// also duck the music for the length of their clip, and an empty clip ducks nothing. With
// setLoopOff false the source keeps the loop setting it had.
void AudioController::playEffect(int index, bool setLoopOff) {
  if (!otherFx) return;
  if (index < 0 || index >= static_cast<int>(audiofx.size())) {
    bc::logLine("AudioController: there is no effect " + std::to_string(index));
    return;
  }
  // Must come before the clip is copied to the source, or an effect still being made would be
  // copied as empty.
  need(&audiofx[static_cast<std::size_t>(index)], nullptr);
  if (setLoopOff) otherFx->setLoop(false);
  otherFx->clip = audiofx[static_cast<std::size_t>(index)];
  otherFx->play();
  // The snap and the jingles are gameplay cues: the music makes room for them.
  if (index >= 2 && otherFx->clip) DuckMusic(static_cast<float>(otherFx->clip->lengthSeconds()));
}

void AudioController::RodSwingSound(bool i) {
  if (i) playEffect(0, true);
}
void AudioController::DropInWaterSound(bool i) {
  if (i) playEffect(1, true);
}
void AudioController::RopeTornSound(bool i) {
  if (i) playEffect(2, true);
}
void AudioController::WinSoundPLay() { playEffect(3, false); }
void AudioController::LooseSoundPlay() { playEffect(4, false); }

void AudioController::RottorMovingSound(bool i) {
  if (!rottorAudioSource) return;
  if (!i) {
    rottorAudioSource->stop();
    return;
  }
  need(nullptr, rottorAudioSource.get());
  // A muted reel still counts as playing, so switching sound back on does not restart it.
  if (!rottorAudioSource->isPlaying()) rottorAudioSource->play();
}

void AudioController::DuckMusic(float seconds) { ducking_.duck(seconds); }

void AudioController::update() {
  // Comes before the ducking check, which returns early on frames with no duck and would otherwise
  // hold up the waiting clips.
  if (!pending_.empty()) fillMade();
  if (!ducking_.active()) return;
  // Unscaled time lets the music ease back even while the game's time is slowed or stopped.
  const float gain = ducking_.advance(bc::Time::unscaledDeltaTime());
  // The gain multiplies the remembered volume, not the current one, so it does not compound from
  // frame to frame: a volume of 0.8 with a gain of 0.5 gives 0.4 each time.
  if (backGroundMusic) backGroundMusic->setVolume(musicVolume_ * gain);
}

// `clip` is the caller's own cache: it is fetched from the bank while empty and reused afterwards.
// Volume and pitch are set on every call because the interface sounds share one source and would
// otherwise inherit the previous sound's values.
void AudioController::playUi(const char* clipName, bc::AudioClipPtr& clip, float volume, float pitch) {
  if (!uiFx) return;
  if (!clip) clip = SoundBank::clip(clipName);
  uiFx->clip = clip;
  uiFx->setVolume(volume);
  uiFx->setPitch(pitch);
  uiFx->play();
}

void AudioController::NibbleSound() {
  if (!otherFx) return;
  if (!nibble_) nibble_ = SoundBank::clip("Nibble");  // a missing clip is the bank's log line and silence
  otherFx->setLoop(false);
  otherFx->clip = nibble_;
  otherFx->play();
}

void AudioController::PanelWhooshSound() { playUi("PanelWhoosh", whoosh_, 0.5f, 1.0f); }

void AudioController::CoinTickSound(float progress) {
  // The pitch runs from 1.0 to 1.25; a progress of 0.5 gives 1.125, and values outside 0 to 1 are
  // held at the ends.
  playUi("CoinTick", coinTick_, 0.45f, 1.0f + 0.25f * std::clamp(progress, 0.0f, 1.0f));
}

void AudioController::SeaFxPlay(bool i) {
  if (!audioForSeaFx) return;
  if (i) {
    need(nullptr, audioForSeaFx.get());
    audioForSeaFx->play();
  } else {
    audioForSeaFx->stop();
  }
}

void AudioController::backGroundMusicPlay(int n) {
  if (!backGroundMusic) return;
  if (n < 0 || n >= static_cast<int>(backgroundSong.size())) {
    bc::logLine("AudioController: there is no music track " + std::to_string(n));
    return;
  }
  // Cleared before need(), whose applyFilled() could otherwise start the waiting track, and so
  // that track cannot replace this one later.
  musicWaiting_ = -1;
  need(&backgroundSong[static_cast<std::size_t>(n)], nullptr);
  backGroundMusic->clip = backgroundSong[static_cast<std::size_t>(n)];
  backGroundMusic->play();
}

// The address of `entry` is kept until the clip is filled in, so the list holding it must not be
// resized while a request is pending. A clip that is already made is stored at once and never
// queued.
void AudioController::expectClip(bc::AudioClipPtr& entry, std::string name) {
  PendingClip p{std::move(name), &entry, {}};
  if (!fill(p, false)) pending_.push_back(std::move(p));
}

void AudioController::expectClip(bc::AudioSource& source, std::string name) {
  PendingClip p{std::move(name), nullptr, bc::Ref<bc::AudioSource>(&source)};
  if (!fill(p, false)) pending_.push_back(std::move(p));
}

// Returns true when the request is finished and can leave the queue. That includes a source that
// has gone in the meantime, whose clip is simply dropped. Without `wait`, a clip that is not made
// yet gives false and changes nothing.
bool AudioController::fill(PendingClip& pending, bool wait) {
  bc::AudioClipPtr made;
  if (wait) made = SoundBank::clip(pending.name);
  else if (!SoundBank::clipIfMade(pending.name, made)) return false;
  if (pending.entry) *pending.entry = std::move(made);
  else if (bc::AudioSource* s = pending.source.get()) s->clip = std::move(made);
  return true;
}

void AudioController::fillMade() {
  std::erase_if(pending_, [this](PendingClip& p) { return fill(p, false); });
  applyFilled();
}

// Requests are matched by address, and a null argument matches nothing. Only the matching ones are
// waited for; the rest stay queued for update().
void AudioController::need(const bc::AudioClipPtr* entry, const bc::AudioSource* source) {
  if (pending_.empty()) return;
  std::erase_if(pending_, [&](PendingClip& p) {
    const bool wanted = (entry && p.entry == entry) || (source && p.source.get() == source);
    return wanted && fill(p, true);
  });
  applyFilled();
}

// What was set from a clip before it was made.
void AudioController::applyFilled() {
  // start() copied the click clip when it may still have been empty, and filling the controller's
  // entry does not reach that copy.
  if (buttonClickAudioSource && !buttonClickAudioSource->clip) buttonClickAudioSource->clip = buttonclick;
  if (musicWaiting_ >= 0 && backGroundMusic && static_cast<std::size_t>(musicWaiting_) < backgroundSong.size() &&
      backgroundSong[static_cast<std::size_t>(musicWaiting_)]) {
    backGroundMusic->clip = backgroundSong[static_cast<std::size_t>(musicWaiting_)];
    // Reset so that the next batch of filled clips does not start the music over again.
    musicWaiting_ = -1;
    backGroundMusic->play();
  }
}

}  // namespace brine
