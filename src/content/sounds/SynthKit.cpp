/*
 * Supplies the parts the sounds are built from: pitch conversion, repeatable noise, waveform
 * tables, a filter, envelopes, and effects on a Buffer of float samples. Sources add themselves
 * into the buffer, where addRun() wraps positions round in a loop and drops what falls outside a
 * one-shot. addEcho() and addReverb() process the mix in place. finish() belongs at the end, since
 * it measures and scales whatever the buffer holds before making the clip.
 */
#include "content/sounds/SynthKit.h"

#include <algorithm>
#include <cmath>

namespace brine::synth {
namespace detail {
// The extra last element repeats the first, up to rounding, so a lookup between neighbours needs
// no wrap at the end.
const std::array<float, kSineTableSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
    return t;
  }();
  return table;
}
}  // namespace detail

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Octaves start at C, which is why A and B have the high offsets 9 and 11. "A4" gives 12 * 5 + 9 =
// 69 and "Bb3" gives 12 * 4 + 11 - 1 = 58. Malformed text, such as a lone "-" or a two-digit
// octave, gives -1.
int noteNumber(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= name.size()) return -1;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  // The length is tested first so that name[i] is not read past the end, as it would be for "A-".
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int octave = (name[i] - '0') * (negative ? -1 : 1);
  return 12 * (octave + 1) + semitone;
}

float Noise::white() { return uniform() * 2.0f - 1.0f; }

// An xorshift step, so equal starting states give equal noise. The state must not start at 0,
// where it would stay. Dividing 24 bits by 2^24 is exact in a float and keeps the result below 1.
float Noise::uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

Wave::Wave(std::initializer_list<float> harmonics) {
  float peak = 0.0f;
  for (int i = 0; i <= kSize; ++i) {
    double v = 0.0;
    int n = 1;
    for (float amp : harmonics) v += amp * std::sin(2.0 * kPi * n++ * i / kSize);
    table_[i] = static_cast<float>(v);
    peak = std::max(peak, std::abs(table_[i]));
  }
  // Scaling to a peak of 1 means only the ratios between harmonics matter. The test spares an
  // empty or all-zero list a division by 0.
  if (peak > 0.0f)
    for (float& s : table_) s /= peak;
}

void Svf::set(float cutoffHz, float resonanceQ) {
  // tan() grows without bound as the cutoff nears half the sample rate; at 0.45 of the rate it is
  // about 6.3. Only coefficients are set here, so the cutoff can move while the filter keeps its
  // state.
  const float cutoff = std::clamp(cutoffHz, 10.0f, kSampleRate * 0.45f);
  g_ = static_cast<float>(std::tan(kPi * cutoff / kSampleRate));
  k_ = 1.0f / std::max(resonanceQ, 0.1f);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::process(float in) {
  const float v3 = in - s2_;
  const float v1 = a1_ * s1_ + a2_ * v3;
  const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0f * v1 - s1_;
  s2_ = 2.0f * v2 - s2_;
  return {v2, v1, in - k_ * v1 - v2};
}

// Release starts from the level reached at held, so a note shorter than its attack does not jump:
// attack 0.6 and held 0.3 release from 0.5. decay and release are time constants, not lengths.
float Envelope::at(float t, float held) const {
  auto level = [this](float time) {
    if (time < attack) return time / attack;
    return sustain + (1.0f - sustain) * expDecay(time - attack, decay);
  };
  if (t < 0.0f) return 0.0f;
  if (t < held) return level(t);
  return level(held) * expDecay(t - held, release);
}

float expDecay(float t, float timeConstant) { return t <= 0.0f ? 1.0f : std::exp(-t / timeConstant); }

float bell(float x) {
  if (x <= 0.0f || x >= 1.0f) return 0.0f;
  const float s = sine(x * 0.5);
  return s * s;
}

Buffer::Buffer(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::max(1LL, indexOf(seconds))), 0.0f), loops_(loops) {}

void Buffer::addRun(long long index, const float* values, std::size_t count) {
  const auto n = static_cast<long long>(samples_.size());
  if (loops_) {
    // % keeps the sign of a negative index, hence the second step: with n = 10, -3 becomes 7.
    auto i = static_cast<std::size_t>(((index % n) + n) % n);
    for (std::size_t k = 0; k < count; ++k) {
      samples_[i] += values[k];
      if (++i == samples_.size()) i = 0;
    }
    return;
  }
  for (std::size_t k = 0; k < count; ++k) {
    const long long at = index + static_cast<long long>(k);
    if (at >= n) return;
    if (at >= 0) samples_[static_cast<std::size_t>(at)] += values[k];
  }
}

void addEcho(Buffer& buffer, double delaySeconds, float feedback, float wet, float dampHz) {
  const auto delay = static_cast<std::size_t>(std::max(1LL, Buffer::indexOf(delaySeconds)));
  std::vector<float> line(delay, 0.0f);
  std::size_t pos = 0;
  Svf damp;
  damp.set(dampHz, 0.6f);
  filterInPlace(buffer, [&](float in, std::size_t) {
    const float echoed = line[pos];
    // The slot is read before it is overwritten, so echoed is exactly delay samples old. Only the
    // fed-back part is filtered, so each repeat is duller; with feedback 0.3 and wet 0.22 the
    // repeats start from 0.22, 0.066 and 0.02, less what the filter removes.
    line[pos] = in + feedback * damp.process(echoed).low;
    pos = pos + 1 == delay ? 0 : pos + 1;
    return in + wet * echoed;
  });
}

void addReverb(Buffer& buffer, float wet, float roomScale, float damping) {
  // Freeverb's tunings, halved for the lower sample rate.
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  constexpr int kCombLengths[] = {558, 594, 638, 678, 711, 745};
  constexpr int kAllPassLengths[] = {278, 220};
  std::vector<Comb> combs;
  for (int n : kCombLengths) combs.push_back({std::vector<float>(static_cast<std::size_t>(n), 0.0f)});
  std::vector<AllPass> allPasses;
  for (int n : kAllPassLengths) allPasses.push_back({std::vector<float>(static_cast<std::size_t>(n), 0.0f)});
  // Runs from 0.7 to 0.98, and roomScale 0.5 gives 0.84. The clamp keeps it below 1, so the tail
  // dies away.
  const float feedback = 0.7f + 0.28f * std::clamp(roomScale, 0.0f, 1.0f);
  const float damp = std::clamp(damping, 0.0f, 1.0f);
  filterInPlace(buffer, [&](float in, std::size_t) {
    const float input = in * 0.1f;
    float sum = 0.0f;
    for (Comb& c : combs) {
      const float out = c.line[c.pos];
      // A one-pole low-pass inside the feedback path: the larger damp is, the sooner the high
      // frequencies fade from the tail.
      c.store = out * (1.0f - damp) + c.store * damp;
      c.line[c.pos] = input + c.store * feedback;
      c.pos = c.pos + 1 == c.line.size() ? 0 : c.pos + 1;
      sum += out;
    }
    for (AllPass& a : allPasses) {
      const float delayed = a.line[a.pos];
      a.line[a.pos] = sum + delayed * 0.5f;
      a.pos = a.pos + 1 == a.line.size() ? 0 : a.pos + 1;
      sum = delayed - sum;
    }
    return in + wet * sum;
  });
}

void addBubble(Buffer& out, float start, float fromHz, float toHz, float rise, float decay, float amp) {
  const long long first = Buffer::indexOf(start);
  double phase = 0.0;
  // After seven time constants less than 0.1% of the level is left, so the cut is not heard.
  const auto count = static_cast<long long>(decay * 7.0f * kSampleRate);
  for (long long n = 0; n < count; ++n) {
    const float t = static_cast<float>(n) / kSampleRate;
    const float hz = toHz + (fromHz - toHz) * expDecay(t, rise);
    // The pitch glides, so the phase is summed sample by sample; multiplying the current pitch by
    // t would give the wrong pitch.
    phase += hz / kSampleRate;
    const float env = std::min(1.0f, t / 0.002f) * expDecay(t, decay);
    out.add(first + n, sine(phase) * env * amp);
  }
}

bc::AudioClipPtr finish(std::string name, Buffer& buffer, Loudness loudness) {
  std::vector<float>& s = buffer.samples();
  // A loop gets no fades, which would leave a dip at its seam; only its constant offset is
  // removed. A one-shot fades in over 2 ms and out over 20 ms so that its ends do not click.
  if (buffer.loops()) {
    double mean = 0.0;
    for (float v : s) mean += v;
    mean /= static_cast<double>(s.size());
    for (float& v : s) v -= static_cast<float>(mean);
  } else {
    const std::size_t fadeIn = std::min<std::size_t>(s.size(), kSampleRate / 500);
    const std::size_t fadeOut = std::min<std::size_t>(s.size(), kSampleRate / 50);
    for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<float>(i) / fadeIn;
    for (std::size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
  }
  float peak = 0.0f;
  double energy = 0.0;
  for (float v : s) {
    peak = std::max(peak, std::abs(v));
    energy += static_cast<double>(v) * v;
  }
  if (peak > 0.0f) {
    float gain = loudness.peak / peak;
    const auto rms = static_cast<float>(std::sqrt(energy / static_cast<double>(s.size())));
    // The smaller gain wins, so neither limit is passed. With a peak of 0.5, an RMS of 0.2 and
    // limits 0.8 and 0.13, the gains are 1.6 and 0.65; 0.65 is used and the peak ends at 0.325.
    if (loudness.rms > 0.0f && rms > 0.0f) gain = std::min(gain, loudness.rms / rms);
    for (float& v : s) v *= gain;
  }
  return bc::makeAudioClip(std::move(name), kSampleRate, 1, s);
}

}  // namespace brine::synth
