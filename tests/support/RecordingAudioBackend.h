/*
 * Stands in for a real audio backend and keeps a list of the clips started. Every call is passed
 * to an inner null backend, which answers for voices, gains and positions; only play() does
 * something extra, adding an entry to the list first. Tests read the list directly or through
 * voiceOf() and playsOf().
 */
#pragma once
// The null audio backend, remembering every play, for tests that check what was heard.
#include <vector>

#include "platform/audio/NullAudioBackend.h"

namespace brine::testing {

// The null backend, remembering every play: which voice started which clip.
class RecordingAudioBackend final : public bc::AudioBackend {
 public:
  struct Play {
    bc::VoiceHandle voice;
    bc::AudioClipPtr clip;
  };
  std::vector<Play> plays;

  // The voice that last started `clip`.
  bc::VoiceHandle voiceOf(const bc::AudioClipPtr& clip) const {
    // Searches from the newest entry back, so a clip played on several voices gives the latest
    // one. That voice may since have stopped or started another clip.
    for (auto it = plays.rbegin(); it != plays.rend(); ++it)
      if (it->clip == clip) return it->voice;
    // A clip that was never played gives a default handle.
    return {};
  }
  int playsOf(const bc::AudioClipPtr& clip) const {
    int n = 0;
    for (const Play& p : plays) n += p.clip == clip ? 1 : 0;
    return n;
  }

  bc::VoiceHandle createVoice() override { return inner_.createVoice(); }
  void destroyVoice(bc::VoiceHandle v) override { inner_.destroyVoice(v); }
  void play(bc::VoiceHandle v, const bc::AudioClipPtr& clip) override {
    // Entries are never removed, not even by stop() or destroyVoice(), so counts cover the
    // backend's whole life.
    plays.push_back({v, clip});
    inner_.play(v, clip);
  }
  void stop(bc::VoiceHandle v) override { inner_.stop(v); }
  void setLoop(bc::VoiceHandle v, bool loop) override { inner_.setLoop(v, loop); }
  void setPitch(bc::VoiceHandle v, float pitch) override { inner_.setPitch(v, pitch); }
  void setVolume(bc::VoiceHandle v, float volume) override { inner_.setVolume(v, volume); }
  void setMuted(bc::VoiceHandle v, bool muted) override { inner_.setMuted(v, muted); }
  bool isPlaying(bc::VoiceHandle v) const override { return inner_.isPlaying(v); }
  double playbackPosition(bc::VoiceHandle v) const override { return inner_.playbackPosition(v); }
  float audibleGain(bc::VoiceHandle v) const override { return inner_.audibleGain(v); }
  void update(float dt) override { inner_.update(dt); }
  void setListenerGain(float gain) override { inner_.setListenerGain(gain); }
  float listenerGain() const override { return inner_.listenerGain(); }
  int voiceCount() const override { return inner_.voiceCount(); }

 private:
  bc::NullAudioBackend inner_;
};

}  // namespace brine::testing
