/*
 * Keeps the settings of a source in its own fields and mirrors them onto one backend voice, which
 * lives as long as the source. The backend is looked up anew on each call; while there is none,
 * setters change just the stored values and play() does nothing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

namespace bc {

// The voice is requested only here, so the audio system must exist before the source.
AudioSource::AudioSource() {
  if (AudioBackend* b = backend()) voice_ = b->createVoice();
}

AudioSource::~AudioSource() {
  if (AudioBackend* b = backend()) b->destroyVoice(voice_);
}

AudioBackend* AudioSource::backend() const {
  AudioSystem* s = AudioSystem::current();
  return s ? &s->backend() : nullptr;
}

void AudioSource::awake() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
  AudioBackend* b = backend();
  if (!b || !clip) return;
  b->setLoop(voice_, loop_);
  b->setPitch(voice_, pitch_);
  b->setVolume(voice_, volume_);
  b->setMuted(voice_, mute_);
  b->play(voice_, clip);
}

void AudioSource::stop() {
  if (AudioBackend* b = backend()) b->stop(voice_);
}

bool AudioSource::isPlaying() const {
  AudioBackend* b = backend();
  return b && b->isPlaying(voice_);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (AudioBackend* b = backend()) b->setLoop(voice_, loop);
}
void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (AudioBackend* b = backend()) b->setMuted(voice_, mute);
}
void AudioSource::setPitch(float pitch) {
  // A pitch of 20 is stored as 16; NaN keeps the old value, which is then sent again.
  if (auto p = checkedPitch(pitch)) pitch_ = *p;
  if (AudioBackend* b = backend()) b->setPitch(voice_, pitch_);
}
void AudioSource::setVolume(float volume) {
  if (auto v = checkedGain(volume)) volume_ = *v;
  if (AudioBackend* b = backend()) b->setVolume(voice_, volume_);
}

}  // namespace bc
