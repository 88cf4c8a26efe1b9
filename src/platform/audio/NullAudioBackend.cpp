/*
 * Simulates playback by arithmetic: play() puts a voice at position zero, update() moves each
 * playing voice on by frame time times pitch, and the queries read the result. Of the clip only
 * the length matters, never the samples. Volume and mute feed audibleGain() alone and do not hold
 * a voice's clock back.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

namespace bc {

VoiceHandle NullAudioBackend::createVoice() { return voices_.add(); }

void NullAudioBackend::destroyVoice(VoiceHandle voice) { voices_.remove(voice); }

void NullAudioBackend::play(VoiceHandle voice, const AudioClipPtr& clip) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  v->clip = clip;
  v->position = 0.0;
  // An empty clip must not count as playing: its length is 0, and a looping voice would get NaN
  // from the fmod in update().
  v->playing = clip && !clip->empty();
}

void NullAudioBackend::stop(VoiceHandle voice) {
  if (Voice* v = voices_.find(voice)) {
    v->playing = false;
    v->position = 0.0;
  }
}

void NullAudioBackend::setLoop(VoiceHandle voice, bool loop) {
  if (Voice* v = voices_.find(voice)) v->loop = loop;
}

void NullAudioBackend::setPitch(VoiceHandle voice, float pitch) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  if (auto p = checkedPitch(pitch)) v->pitch = *p;
}

void NullAudioBackend::setVolume(VoiceHandle voice, float volume) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  if (auto g = checkedGain(volume)) v->volume = *g;
}

void NullAudioBackend::setMuted(VoiceHandle voice, bool muted) {
  if (Voice* v = voices_.find(voice)) v->muted = muted;
}

bool NullAudioBackend::isPlaying(VoiceHandle voice) const {
  const Voice* v = voices_.find(voice);
  return v && v->playing;
}

double NullAudioBackend::playbackPosition(VoiceHandle voice) const {
  const Voice* v = voices_.find(voice);
  return v && v->playing ? v->position : 0.0;
}

float NullAudioBackend::audibleGain(VoiceHandle voice) const {
  const Voice* v = voices_.find(voice);
  return v && !v->muted ? v->volume * listenerGain_ : 0.0f;
}

void NullAudioBackend::update(float dtSeconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!(dtSeconds > 0.0f) || !std::isfinite(dtSeconds)) return;
  voices_.forEach([dtSeconds](Voice& v) {
    if (!v.playing) return;
    // Position runs in clip time, so pitch scales what is left of the clip, as on a device.
    v.position += static_cast<double>(dtSeconds) * v.pitch;
    const double length = v.clip->lengthSeconds();
    if (v.position < length) return;
    if (v.loop) {
      // Keeps the overshoot: a 2 s clip at 2.1 s goes on from 0.1 s, and a frame longer than
      // several rounds wraps just as well.
      v.position = std::fmod(v.position, length);
    } else {
      v.playing = false;
      v.position = 0.0;
    }
  });
}

void NullAudioBackend::setListenerGain(float gain) {
  if (auto g = checkedGain(gain)) listenerGain_ = *g;
}

}  // namespace bc
