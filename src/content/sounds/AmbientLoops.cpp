#include "content/sounds/AmbientLoops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/SoundLengths.h"
#include "content/sounds/SynthKit.h"

namespace brine {
namespace {
using namespace synth;

// Circular distance forward from `start` to `i` in a loop of `size` samples.
std::size_t since(std::size_t i, std::size_t start, std::size_t size) { return (i + size - start % size) % size; }
}  // namespace

bc::AudioClipPtr synthesizeSeaAmbience() {
  Buffer out(sound_lengths::kSea, true);
  const std::size_t size = out.size();
  // How much water is moving at each moment: a few waves of different sizes, each building up
  // slowly and falling back faster, over a calm floor so the sea never goes silent.
  struct Swell {
    float start, rise, fall, height;
  };
  static constexpr Swell kSwells[] = {{0.4f, 2.3f, 1.5f, 1.0f}, {4.3f, 1.8f, 1.2f, 0.75f},
                                      {7.6f, 2.6f, 1.7f, 0.95f}, {10.6f, 1.2f, 0.9f, 0.45f}};
  std::vector<float> swell(size, 0.12f);
  for (const Swell& s : kSwells) {
    const auto start = static_cast<std::size_t>(Buffer::indexOf(s.start));
    // The fall reaches exactly 0 when the wave comes round again.
    const float rest = expDecay(static_cast<float>(size) / kSampleRate - s.rise, s.fall);
    for (std::size_t i = 0; i < size; ++i) {
      const float t = static_cast<float>(since(i, start, size)) / kSampleRate;
      float v = 0.0f;
      if (t < s.rise) {
        const float x = t / s.rise;
        v = x * x * (3.0f - 2.0f * x);
      } else {
        v = (expDecay(t - s.rise, s.fall) - rest) / (1.0f - rest);
      }
      swell[i] += s.height * v;
    }
  }
  std::vector<float> white(size);
  Noise noise(0x5ea5u);
  for (float& w : white) w = noise.white();
  // Foam: a fizz that flutters, only near the crest of a wave.
  std::vector<float> flutter(size);
  for (float& f : flutter) f = noise.uniform();

  Svf rumbleA, rumbleB, wash, foam, flutterSmooth;
  rumbleA.set(160.0f, 0.7f);
  rumbleB.set(160.0f, 0.7f);
  foam.set(4500.0f, 0.7f);
  flutterSmooth.set(30.0f, 0.7f);
  filterInPlace(out, [&](float, std::size_t i) {
    const float s = swell[i];
    if (i % 16 == 0) wash.set(300.0f + 1500.0f * s * s, 0.7f);
    const float rumble = rumbleB.process(rumbleA.process(white[i]).low).low * (0.3f + 0.7f * s) * 2.0f;
    const float hiss = wash.process(white[i]).low * s * s * 0.45f;
    const float crest = std::max(0.0f, s - 0.6f);
    const float fizz = foam.process(white[i]).high * crest * crest * flutterSmooth.process(flutter[i]).low * 0.4f;
    return rumble + hiss + fizz;
  });
  return finish("Sea", out, {0.75f, 0.14f});
}

bc::AudioClipPtr synthesizeReelSpin() {
  Buffer out(sound_lengths::kReel, true);
  const std::size_t size = out.size();
  // The spool's whirr: a soft hum whose loudness breathes with each gear tooth.
  constexpr double kHumHz = 140.0;  // a whole number of cycles per loop
  constexpr int kTicks = 16;
  for (std::size_t i = 0; i < size; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float teeth = 0.7f + 0.3f * sine(t * kTicks);
    const float hum = sine(t * kHumHz) + 0.35f * sine(t * kHumHz * 2.0) + 0.12f * sine(t * kHumHz * 3.0);
    out[i] = hum * teeth * 0.25f;
  }
  // No ratchet of its own: the reel's ticks are played apart, one per step of reel travel, so
  // they follow how fast the player reels.
  Noise noise(0x4ee1u);
  // Line running over the guide: a faint, dull hiss.
  Svf hiss;
  hiss.set(1500.0f, 0.7f);
  std::vector<float> white(size);
  for (float& w : white) w = noise.white();
  filterInPlace(out, [&](float in, std::size_t i) { return in + hiss.process(white[i]).low * 0.035f; });
  return finish("Reel", out, {0.6f, 0.0f});
}

bc::AudioClipPtr synthesizeBoatMotor() {
  Buffer out(sound_lengths::kBoatMotor, true);
  // Each firing is a damped low knock with a puff of exhaust; a whole number of them per loop.
  constexpr int kFirings = 72;
  Noise noise(0xb0a7u);
  const double period = 2.0 / kFirings;
  for (int k = 0; k < kFirings; ++k) {
    const long long first = Buffer::indexOf(k * period);
    const float amp = 0.85f + 0.3f * noise.uniform();
    double phase = 0.0;
    for (long long n = 0; n < Buffer::indexOf(period * 4.0); ++n) {
      const float t = static_cast<float>(n) / kSampleRate;
      phase += (85.0 + 40.0 * expDecay(t, 0.006f)) / kSampleRate;
      const float knock = sine(phase) * expDecay(t, 0.014f);
      const float puff = noise.white() * expDecay(t, 0.006f) * 0.5f;
      out.add(first + n, (knock + puff) * amp * std::min(1.0f, t / 0.001f));
    }
  }
  // Soften it into a thrum, as heard across the water.
  Svf body;
  body.set(650.0f, 0.8f);
  filterInPlace(out, [&](float in, std::size_t) { return body.process(in).low; });
  return finish("BoatMotor", out, {0.7f, 0.0f});
}

}  // namespace brine
