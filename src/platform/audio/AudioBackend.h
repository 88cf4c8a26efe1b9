#pragma once
// What the engine's audio sources play through. A backend owns voices (one per source), each
// addressed by a small handle; a handle of a destroyed voice stays harmless (calls do nothing,
// isPlaying is false) and is never handed out again.
//
// Semantics every backend keeps:
// - play(voice, clip) starts the clip from its beginning, also when the voice is playing;
//   a null or empty clip stops the voice.
// - A muted voice goes on playing silently: isPlaying stays true and unmuting picks it up
//   where it is.
// - A voice that is not looping stops by itself after the clip's length divided by its pitch;
//   a pitch change mid-play scales the time that is left. A looping voice plays until stopped.
// - update(dt) runs once per frame with the unscaled frame time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/audio/AudioClip.h"

namespace bc {

struct VoiceHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceHandle&) const = default;
};

class AudioBackend {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 16.0f;

  virtual ~AudioBackend() = default;

  // An empty handle when no more voices can be made (logged).
  virtual VoiceHandle createVoice() = 0;
  virtual void destroyVoice(VoiceHandle voice) = 0;

  virtual void play(VoiceHandle voice, const AudioClipPtr& clip) = 0;
  virtual void stop(VoiceHandle voice) = 0;
  virtual void setLoop(VoiceHandle voice, bool loop) = 0;
  // Clamped to [kMinPitch, kMaxPitch]; a non-finite value is ignored.
  virtual void setPitch(VoiceHandle voice, float pitch) = 0;
  // Clamped to [0, 1]; a non-finite value is ignored.
  virtual void setVolume(VoiceHandle voice, float volume) = 0;
  virtual void setMuted(VoiceHandle voice, bool muted) = 0;
  virtual bool isPlaying(VoiceHandle voice) const = 0;
  // Seconds into the clip (clip time, not wall time); 0 when stopped.
  virtual double playbackPosition(VoiceHandle voice) const = 0;
  // The gain the voice is heard at: volume times listener gain, 0 while muted.
  virtual float audibleGain(VoiceHandle voice) const = 0;

  virtual void update(float dtSeconds) = 0;

  // Master gain for everything, clamped to [0, 1].
  virtual void setListenerGain(float gain) = 0;
  virtual float listenerGain() const = 0;

  // Live voices; for checks that nothing leaks.
  virtual int voiceCount() const = 0;

  // Whether anything played is heard. A backend that is not heard needs a clip's length and
  // never its samples, so a clip from AudioClip::lengthOnly plays the same on it.
  virtual bool isHeard() const { return true; }
};

// Input checks shared by the backends so both accept the same values: empty for NaN or
// infinity (the caller keeps its old value), otherwise the value clamped to range.
inline std::optional<float> checkedPitch(float pitch) {
  if (!std::isfinite(pitch)) return std::nullopt;
  return std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch);
}
inline std::optional<float> checkedGain(float gain) {
  if (!std::isfinite(gain)) return std::nullopt;
  return std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace bc
