#pragma once
// Plays nothing, but keeps time as a device would: a voice runs for its clip's length divided by
// its pitch, forever when looping. Time moves only in update(dt), so headless runs with a fixed
// frame time replay exactly. Used headless, in tests, and when no audio device opens.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceTable.h"

namespace bc {

class NullAudioBackend final : public AudioBackend {
 public:
  VoiceHandle createVoice() override;
  void destroyVoice(VoiceHandle voice) override;

  void play(VoiceHandle voice, const AudioClipPtr& clip) override;
  void stop(VoiceHandle voice) override;
  void setLoop(VoiceHandle voice, bool loop) override;
  void setPitch(VoiceHandle voice, float pitch) override;
  void setVolume(VoiceHandle voice, float volume) override;
  void setMuted(VoiceHandle voice, bool muted) override;
  bool isPlaying(VoiceHandle voice) const override;
  double playbackPosition(VoiceHandle voice) const override;
  float audibleGain(VoiceHandle voice) const override;

  void update(float dtSeconds) override;

  void setListenerGain(float gain) override;
  float listenerGain() const override { return listenerGain_; }
  int voiceCount() const override { return voices_.size(); }
  bool isHeard() const override { return false; }

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0.0;  // seconds into the clip
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
    bool muted = false;
    bool playing = false;
  };
  VoiceTable<Voice> voices_;
  float listenerGain_ = 1.0f;
};

}  // namespace bc
