#include "content/sounds/CatchSounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/MusicSequencer.h"
#include "content/sounds/SoundLengths.h"
#include "content/sounds/SynthKit.h"

namespace brine {
namespace {
using namespace synth;

float seconds(std::size_t n) { return static_cast<float>(n) / kSampleRate; }
float attackOver(float t, float seconds) { return std::min(1.0f, t / seconds); }
}  // namespace

bc::AudioClipPtr synthesizeBite() {
  Buffer out(sound_lengths::kBite, false);
  Noise noise(0xb17eu);
  // The water closing over the bait: a dull burst, lower and heavier than the cast's splash.
  Svf spray, body;
  spray.set(1800.0f, 0.7f);
  body.set(420.0f, 1.2f);
  double thrum[4] = {};
  double sub = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    const float white = noise.white();
    const float water = spray.process(white).low * expDecay(t, 0.05f) * 0.8f + body.process(white).band * expDecay(t, 0.1f) * 0.7f;
    // The line snapping taut: a low thrum whose pitch settles as the fish takes the weight.
    const double hz = 110.0 + 60.0 * expDecay(t, 0.03f);
    float tug = 0.0f;
    for (int h = 0; h < 4; ++h) {
      thrum[h] += hz * (h + 1) / kSampleRate;
      tug += sine(thrum[h]) * expDecay(t, 0.15f / (1.0f + h)) / static_cast<float>(h + 1);
    }
    sub += 70.0 / kSampleRate;
    out[n] = (water + tug * 0.45f + sine(sub) * expDecay(t, 0.06f) * 0.5f) * attackOver(t, 0.003f);
  }
  // The plunge itself, deep, then a gulp and the air coming back up.
  addBubble(out, 0.004f, 130.0f, 480.0f, 0.045f, 0.08f, 1.1f);
  addBubble(out, 0.07f, 220.0f, 700.0f, 0.03f, 0.05f, 0.5f);
  addBubble(out, 0.22f, 600.0f, 1300.0f, 0.02f, 0.025f, 0.25f);
  addBubble(out, 0.33f, 900.0f, 1700.0f, 0.015f, 0.018f, 0.18f);
  addBubble(out, 0.47f, 750.0f, 1500.0f, 0.015f, 0.016f, 0.12f);
  return finish("Bite", out, {0.8f, 0.0f});
}

bc::AudioClipPtr synthesizeNibble() {
  Buffer out(sound_lengths::kNibble, false);
  Noise noise(0x41bbu);
  // The bait knocked: a dry tick on the line, then a small plop far quieter than the bite's.
  Svf tick;
  tick.set(2600.0f, 2.0f);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    out[n] = tick.process(noise.white()).band * expDecay(t, 0.0015f) * 0.8f * attackOver(t, 0.0004f);
  }
  addBubble(out, 0.003f, 700.0f, 1500.0f, 0.012f, 0.014f, 0.8f);
  addBubble(out, 0.06f, 1000.0f, 1900.0f, 0.01f, 0.01f, 0.3f);
  return finish("Nibble", out, {0.5f, 0.0f});
}

bc::AudioClipPtr synthesizeReelRatchet() {
  // The pawl dropping into the next tooth: a hard click, a metallic ring and a small knock of the
  // reel's body. Short, so that ticks close together stay apart.
  Buffer out(sound_lengths::kReelRatchet, false);
  Noise noise(0x7a7cu);
  Svf click;
  click.set(3200.0f, 3.0f);
  double knock = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    knock += (700.0 + 400.0 * expDecay(t, 0.002f)) / kSampleRate;
    const double time = t;
    const float ring = sine(time * 3900.0) * expDecay(t, 0.005f) * 0.35f + sine(time * 5600.0) * expDecay(t, 0.003f) * 0.2f;
    const float hit = click.process(noise.white()).band * expDecay(t, 0.0012f) * 1.4f;
    out[n] = (hit + ring + sine(knock) * expDecay(t, 0.004f) * 0.5f) * attackOver(t, 0.0003f);
  }
  return finish("ReelRatchet", out, {0.6f, 0.0f});
}

bc::AudioClipPtr synthesizeStrainCreak() {
  Buffer out(sound_lengths::kStrainCreak, true);
  Noise noise(0xc4eeu);
  // Creaks are stick-slip: the rod's fibres and the line on the guides grip and let go in a run
  // of tiny jolts, a few dozen a second, each ringing the blank's resonances. Four groans a loop,
  // each speeding up and slowing down; the jolts past the end wrap to the start.
  struct Groan {
    float start, length, rateFrom, rateTo, amp;
  };
  static constexpr Groan kGroans[] = {{0.0f, 0.58f, 28.0f, 62.0f, 1.0f},
                                      {0.46f, 0.5f, 45.0f, 30.0f, 0.75f},
                                      {0.88f, 0.64f, 24.0f, 70.0f, 0.95f},
                                      {1.42f, 0.66f, 55.0f, 35.0f, 0.8f}};
  for (const Groan& g : kGroans) {
    float t = 0.0f;
    while (t < g.length) {
      const float x = t / g.length;
      const float amp = g.amp * bell(x) * (0.8f + 0.4f * noise.uniform());
      const long long at = Buffer::indexOf(g.start + t);
      // A jolt of a few samples, not one, so it has a little body below the ring.
      for (int k = 0; k < 4; ++k) out.add(at + k, amp * (1.0f - 0.25f * k) * (k % 2 ? -0.6f : 1.0f));
      const float rate = g.rateFrom + (g.rateTo - g.rateFrom) * x;
      t += (1.0f / rate) * (0.85f + 0.3f * noise.uniform());
    }
  }
  // The blank's resonances; run over the loop until settled, so the seam matches.
  Svf low, mid, high, top;
  low.set(190.0f, 2.0f);
  mid.set(440.0f, 6.0f);
  high.set(1230.0f, 8.0f);
  top.set(2650.0f, 5.0f);
  filterInPlace(out, [&](float in, std::size_t) {
    return low.process(in).band * 0.9f + mid.process(in).band * 1.2f + high.process(in).band * 0.8f +
           top.process(in).band * 0.35f;
  });
  return finish("StrainCreak", out, {0.75f, 0.12f});
}

bc::AudioClipPtr synthesizeLandingSplash() {
  Buffer out(sound_lengths::kLandingSplash, false);
  Noise noise(0x1a5du);
  // The fish breaking out of the water, then thrashing twice on its way up.
  struct Burst {
    float start, decay, amp;
  };
  static constexpr Burst kBursts[] = {{0.0f, 0.12f, 1.0f}, {0.32f, 0.07f, 0.45f}, {0.58f, 0.06f, 0.3f}};
  Svf spray, body, trickle, flutterSmooth;
  spray.set(3200.0f, 0.7f);
  body.set(500.0f, 1.0f);
  trickle.set(2500.0f, 0.8f);
  flutterSmooth.set(25.0f, 0.7f);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    float env = 0.0f, bodyEnv = 0.0f;
    for (const Burst& b : kBursts)
      if (t >= b.start) {
        const float since = t - b.start;
        env += b.amp * attackOver(since, 0.012f) * expDecay(since, b.decay);
        bodyEnv += b.amp * attackOver(since, 0.012f) * expDecay(since, b.decay * 1.8f);
      }
    const float white = noise.white();
    // Water running off the fish: a fizz that flutters, swelling after the splash and dying out.
    const float flutter = flutterSmooth.process(noise.uniform()).low;
    const float run = trickle.process(white).band * bell((t - 0.1f) / 1.1f) * flutter * 0.5f;
    out[n] = spray.process(white).low * env * 0.8f + body.process(white).band * bodyEnv * 0.7f + run;
  }
  // Drops falling back, thick at first and thinning out.
  for (int k = 0; k < 26; ++k) {
    const float when = 0.12f + 1.2f * std::pow(noise.uniform(), 1.6f);
    const float hz = 1200.0f + 2400.0f * noise.uniform();
    const float amp = 0.2f * (1.0f - (when - 0.12f) / 1.3f) + 0.04f;
    addBubble(out, when, hz * 0.6f, hz, 0.006f, 0.008f + 0.007f * noise.uniform(), amp);
  }
  return finish("LandingSplash", out, {0.75f, 0.0f});
}

bc::AudioClipPtr synthesizeFanfare() {
  // Three quick Gs and a held C in a bright brass voice over a soft C chord: shorter and rounder
  // than the level's jingle, which follows on the result screen.
  Buffer out(sound_lengths::kFanfare, false);
  static const Wave bright{1.0f, 0.7f, 0.55f, 0.4f, 0.3f, 0.2f, 0.12f, 0.07f};
  static const Wave mellow{1.0f, 0.4f, 0.15f};
  Instrument brass;
  brass.bright = &bright;
  brass.mellow = &mellow;
  brass.toneDecay = 0.25f;
  brass.envelope = {0.015f, 0.25f, 0.75f, 0.18f};
  brass.vibratoHz = 5.5f;
  brass.vibratoDepth = 0.004f;
  brass.vibratoDelay = 0.25f;
  brass.gain = 0.3f;
  static const Wave softWave{1.0f, 0.3f, 0.1f};
  Instrument pad;
  pad.bright = &softWave;
  pad.envelope = {0.05f, 0.8f, 0.6f, 0.2f};
  pad.gain = 0.12f;
  auto note = [&](const Instrument& in, float start, float held, const char* name, float velocity) {
    renderNote(out, in, start, held, midiToHz(noteNumber(name)), velocity);
  };
  note(brass, 0.00f, 0.07f, "G4", 0.75f);
  note(brass, 0.09f, 0.07f, "G4", 0.8f);
  note(brass, 0.18f, 0.07f, "G4", 0.85f);
  note(brass, 0.27f, 0.6f, "C5", 1.0f);
  note(brass, 0.27f, 0.6f, "E4", 0.55f);
  for (const char* name : {"C3", "G3", "C4"}) note(pad, 0.27f, 0.6f, name, 1.0f);
  addReverb(out, 0.2f, 0.45f, 0.5f);
  return finish("Fanfare", out, {0.7f, 0.0f});
}

}  // namespace brine
