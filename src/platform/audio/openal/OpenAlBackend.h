#pragma once
// Plays voices through OpenAL Soft: one device and context, one AL source per voice, and one AL
// buffer per clip, uploaded the first time the clip plays and freed (in update) once the clip is
// gone; a voice holds its clip, so a buffer is never freed under a source. Sounds are not placed
// in space: every source sits on the listener.
//
// Only one backend can be open at a time, since OpenAL's current context is process-wide.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceTable.h"

namespace bc {

class OpenAlBackend final : public AudioBackend {
 public:
  // Opens the default output device. Null, with a log line, when no device opens (the caller then
  // falls back to the null backend). Under ALSOFT_DRIVERS=null OpenAL Soft opens its own silent
  // device, which still plays sources in real time.
  static std::unique_ptr<OpenAlBackend> create();
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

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

  const std::string& deviceName() const { return deviceName_; }
  // Clips uploaded and not yet freed.
  int bufferCount() const { return static_cast<int>(buffers_.size()); }

 private:
  struct Voice {
    ALuint source = 0;
    AudioClipPtr clip;  // keeps the clip, and so its buffer, alive while attached
    ALuint buffer = 0;
    float volume = 1.0f;
    bool muted = false;
  };
  struct UploadedClip {
    std::uint64_t clipId = 0;
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  OpenAlBackend(ALCdevice* device, ALCcontext* context, std::string deviceName);
  ALuint bufferFor(const AudioClipPtr& clip);
  void detach(Voice& voice);
  void applyGain(const Voice& voice);
  void freeGoneClips();
  void checkConnected();

  ALCdevice* device_;
  ALCcontext* context_;
  std::string deviceName_;
  bool canCheckConnected_ = false;
  bool deviceLost_ = false;
  VoiceTable<Voice> voices_;
  std::vector<UploadedClip> buffers_;
  float listenerGain_ = 1.0f;
};

}  // namespace bc
