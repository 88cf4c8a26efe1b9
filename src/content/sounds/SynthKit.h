#pragma once
// Small building blocks for the game's procedural sounds: a sample buffer that can wrap around
// (for loops) or clip (for one-shots), seeded noise, band-limited single-cycle waves, a
// state-variable filter, envelopes, echo and reverb, and the step that turns a buffer into a clip.
//
// Loops are made seamless by construction: everything written past the end wraps to the start,
// and filters and effects run over the loop more than once so that their state at the end matches
// the state at the start.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace brine::synth {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

double midiToHz(double midi);
// "C4" is 60; sharps and flats as in "F#3", "Bb2". -1 for anything else.
int noteNumber(std::string_view name);

namespace detail {
inline constexpr int kSineTableSize = 4096;
const std::array<float, kSineTableSize + 1>& sineTable();
// The fractional part, in [0, 1); cheaper than std::floor, which is a library call here.
inline double wrapCycle(double cycles) {
  auto whole = static_cast<long long>(cycles);
  if (cycles < static_cast<double>(whole)) --whole;
  return cycles - static_cast<double>(whole);
}
}  // namespace detail

// A phase as a fraction of a cycle in 32 bits: it wraps by itself and indexes tables cheaply.
using Phase = std::uint32_t;
inline Phase phaseStep(double hz) { return static_cast<Phase>(static_cast<long long>(hz / kSampleRate * 4294967296.0)); }
// Any number of cycles, wrapped (negative ones too).
inline Phase phaseOffset(float cycles) { return static_cast<Phase>(static_cast<long long>(cycles * 4294967296.0f)); }
template <std::size_t N>
inline float tableAt(const std::array<float, N>& table, Phase phase) {
  static_assert(std::has_single_bit(N - 1), "a table holds a power of two samples and one more");
  constexpr int kBits = std::bit_width(N - 1) - 1;
  const std::uint32_t i = phase >> (32 - kBits);
  const float frac = static_cast<float>(phase << kBits >> 8) * (1.0f / 16777216.0f);
  return table[i] + (table[i + 1] - table[i]) * frac;
}
inline float sine(Phase phase) { return tableAt(detail::sineTable(), phase); }

// sin(2 pi cycles), from a table: fast enough to run per sample for every voice.
inline float sine(double cycles) {
  const auto& table = detail::sineTable();
  const double pos = detail::wrapCycle(cycles) * detail::kSineTableSize;
  const auto i = static_cast<std::size_t>(pos);
  const float frac = static_cast<float>(pos - static_cast<double>(i));
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// xorshift: the same seed always gives the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float white();    // [-1, 1)
  float uniform();  // [0, 1)
 private:
  std::uint32_t state_;
};

// One cycle built from harmonic amplitudes (the first is the fundamental), peak 1.
class Wave {
 public:
  Wave(std::initializer_list<float> harmonics);
  float at(Phase phase) const { return tableAt(table_, phase); }

 private:
  static constexpr int kSize = 2048;
  std::array<float, kSize + 1> table_{};
};

// Topology-preserving state-variable filter; cutoff may change every sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(float cutoffHz, float resonanceQ);
  Out process(float in);
  void reset() { s1_ = s2_ = 0.0f; }

 private:
  float g_ = 0.0f, k_ = 1.4f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float s1_ = 0.0f, s2_ = 0.0f;
};

// Attack (linear), decay (exponential, time constant) to sustain, release (exponential) after
// the note is let go at `held` seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 1.0f;
  float release = 0.1f;
  float at(float t, float held) const;
  float tail() const { return release * 6.0f; }  // after this the note is inaudible
};

float expDecay(float t, float timeConstant);
// 0 -> 1 -> 0 over [0, 1], smooth at both ends.
float bell(float x);

// A mono buffer of float samples.
class Buffer {
 public:
  Buffer(double seconds, bool loops);
  std::size_t size() const { return samples_.size(); }
  bool loops() const { return loops_; }
  // Past the end wraps for a loop, is dropped for a one-shot.
  void add(long long index, float value) {
    const auto n = static_cast<long long>(samples_.size());
    if (loops_) {
      index %= n;
      if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
      return;
    }
    samples_[static_cast<std::size_t>(index)] += value;
  }
  // Adds a run of samples from `index` on, as add() would one by one.
  void addRun(long long index, const float* values, std::size_t count);
  float& operator[](std::size_t i) { return samples_[i]; }
  float operator[](std::size_t i) const { return samples_[i]; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }
  static long long indexOf(double seconds) { return static_cast<long long>(seconds * kSampleRate + 0.5); }

 private:
  std::vector<float> samples_;
  bool loops_;
};

// How many times a loop's effect runs over it so its state settles; the last run is kept. Two
// are enough while every effect's tail dies out within one loop.
inline constexpr int kLoopSettlePasses = 2;

// A water bubble from `start` seconds: a sine whose pitch rises from `fromHz` toward `toHz` (time
// constant `rise`) as it closes, decaying with time constant `decay`.
void addBubble(Buffer& out, float start, float fromHz, float toHz, float rise, float decay, float amp);

// Feedback echo with a low-pass in the loop, mixed in at `wet`.
void addEcho(Buffer& buffer, double delaySeconds, float feedback, float wet, float dampHz);
// A small room: parallel combs and two all-passes.
void addReverb(Buffer& buffer, float wet, float roomScale, float damping);
// Runs `fn(input, index) -> output` over the buffer; for a loop, over it kLoopSettlePasses times
// (the input is the original each time), so a filter inside `fn` starts its kept pass settled.
template <typename Fn>
void filterInPlace(Buffer& buffer, Fn&& fn) {
  const std::vector<float> input = buffer.samples();
  const int passes = buffer.loops() ? kLoopSettlePasses : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t i = 0; i < input.size(); ++i) {
      const float out = fn(input[i], i);
      if (pass == passes - 1) buffer[i] = out;
    }
}

struct Loudness {
  float peak = 0.7f;  // the loudest sample ends here, unless the RMS target is reached first
  float rms = 0.0f;   // 0: scale by peak only
};
// Scales the buffer to `loudness`; a one-shot fades in and out over a few milliseconds so it
// starts and ends at silence, a loop loses its DC offset.
bc::AudioClipPtr finish(std::string name, Buffer& buffer, Loudness loudness);

}  // namespace brine::synth
