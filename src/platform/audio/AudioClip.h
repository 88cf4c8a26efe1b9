#pragma once
// A sound in memory: 16-bit PCM, mono or stereo, interleaved. Clips are immutable once built and
// shared by pointer; a backend keys its uploaded copy on id(), which is never reused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bc {

class AudioClip {
 public:
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 192000;

  // Bad input (rate out of range, not mono or stereo, a trailing partial frame) is logged; the
  // clip then holds nothing playable, or loses the partial frame, instead of failing.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // A clip with a length and nothing to hear, for a backend that plays nothing (which needs only
  // the length): its samples are never made. Bad input is handled as above.
  static std::shared_ptr<const AudioClip> lengthOnly(std::string name, int sampleRate, int channels, std::size_t frameCount);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Empty for a length-only clip.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frameCount() const { return frameCount_; }
  double lengthSeconds() const { return static_cast<double>(frameCount()) / sampleRate_; }
  bool empty() const { return frameCount_ == 0; }
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
  std::size_t frameCount_ = 0;
  std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Builds a clip from samples in [-1, 1] (interleaved); values outside are clipped, NaN is silence.
AudioClipPtr makeAudioClip(std::string name, int sampleRate, int channels, std::span<const float> samples);

}  // namespace bc
