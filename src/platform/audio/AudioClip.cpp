/*
 * Builds clips whose fields agree with each other: after construction the channel count is 1 or 2
 * and the rate is in range, so dividing by either is defined. Float samples are converted and then
 * pass through the same constructor as 16-bit ones. A length-only clip passes through it without
 * samples and gets its frame count afterwards.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "platform/core/Log.h"

namespace bc {
namespace {
// Atomic, so clips built on different threads still get different ids.
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)),
      id_(nextClipId++) {
  if (channels_ != 1 && channels_ != 2) {
    logLine("audio: clip '" + name_ + "' has " + std::to_string(channels_) +
            " channels; only mono and stereo play, it stays silent");
    // A valid count replaces the refused one because the frame arithmetic below divides by it.
    channels_ = 1;
    samples_.clear();
  }
  if (sampleRate_ < kMinSampleRate || sampleRate_ > kMaxSampleRate) {
    logLine("audio: clip '" + name_ + "' has sample rate " + std::to_string(sampleRate_) +
            " Hz, outside " + std::to_string(kMinSampleRate) + "-" + std::to_string(kMaxSampleRate) +
            "; it stays silent");
    // lengthSeconds() divides by the rate, so it must not stay 0.
    sampleRate_ = 44100;
    samples_.clear();
  }
  // Seven stereo samples leave 1 over, so 6 stay and make 3 frames; mono never has a remainder.
  const std::size_t partial = samples_.size() % static_cast<std::size_t>(channels_);
  if (partial != 0) {
    logLine("audio: clip '" + name_ + "' ends in a partial stereo frame; the last sample is dropped");
    samples_.resize(samples_.size() - partial);
  }
  frameCount_ = samples_.size() / static_cast<std::size_t>(channels_);
}

std::shared_ptr<const AudioClip> AudioClip::lengthOnly(std::string name, int sampleRate, int channels, std::size_t frameCount) {
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::vector<std::int16_t>());
  // A rate or channel count the constructor refused leaves it silent and without length.
  const bool refused = clip->sampleRate_ != sampleRate || clip->channels_ != channels;
  clip->frameCount_ = refused ? 0 : frameCount;
  return clip;
}

AudioClipPtr makeAudioClip(std::string name, int sampleRate, int channels, std::span<const float> samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float s = samples[i];
    if (!(s == s)) s = 0.0f;  // NaN
    s = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
    // 1.0 becomes 32767, -1.0 becomes -32767 and 0.5 becomes 16384 (16383.5 rounded away from
    // zero).
    pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

}  // namespace bc
