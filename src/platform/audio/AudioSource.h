#pragma once
// A sound source on a scene object: a clip played through the engine's audio backend. Playing a
// playing source restarts it; a muted source keeps playing silently.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Behaviour.h"

namespace bc {

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClipPtr clip;
  bool playOnAwake = false;

  void play();
  void stop();
  bool isPlaying() const;
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  float volume() const { return volume_; }
  void setVolume(float volume);

  void awake() override;
  void onDisable() override;  // like the engine the game was designed for: a hidden source stops

 private:
  AudioBackend* backend() const;
  VoiceHandle voice_;
  bool loop_ = false;
  bool mute_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
};

}  // namespace bc
