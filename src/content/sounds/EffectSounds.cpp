#include "content/sounds/EffectSounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/MusicSequencer.h"
#include "content/sounds/SoundLengths.h"
#include "content/sounds/SynthKit.h"

namespace brine {
namespace {
using namespace synth;

float seconds(std::size_t n) { return static_cast<float>(n) / kSampleRate; }
}  // namespace

bc::AudioClipPtr synthesizeButtonClick() {
  // A soft wooden tick: two damped tones and a breath of noise, under a tenth of a second.
  Buffer out(sound_lengths::kButtonClick, false);
  Noise noise(0xc11cu);
  Svf air;
  air.set(3000.0f, 0.9f);
  double high = 0.0, low = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    high += (1150.0 + 300.0 * expDecay(t, 0.004f)) / kSampleRate;
    low += 640.0 / kSampleRate;
    const float attack = std::min(1.0f, t / 0.0006f);
    const float tone = sine(high) * expDecay(t, 0.009f) + 0.5f * sine(low) * expDecay(t, 0.016f);
    const float breath = air.process(noise.white()).band * expDecay(t, 0.0015f) * 0.6f;
    out[n] = (tone + breath) * attack;
  }
  return finish("ButtonClick", out, {0.55f, 0.0f});
}

bc::AudioClipPtr synthesizeRodSwing() {
  Buffer out(sound_lengths::kRodSwing, false);
  Noise noise(0xca57u);
  // The swish: noise through a band-pass that follows the rod tip's speed.
  Svf swish;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    const float speed = bell((t - 0.02f) / 0.36f);
    if (n % 8 == 0) swish.set(450.0f + 1900.0f * speed, 1.6f);
    out[n] = swish.process(noise.white()).band * speed * 1.1f;
  }
  // Then the line pays out: soft spool clicks that slow down as the bait flies.
  float t = 0.22f;
  float rate = 42.0f;
  Svf click;
  click.set(2600.0f, 4.0f);
  while (t < 0.92f) {
    const float amp = 0.22f * expDecay(t - 0.22f, 0.35f) * (0.8f + 0.4f * noise.uniform());
    const long long first = Buffer::indexOf(t);
    click.reset();
    for (long long k = 0; k < kSampleRate / 100; ++k) {
      const float kt = static_cast<float>(k) / kSampleRate;
      out.add(first + k, click.process(k < 20 ? noise.white() : 0.0f).band * expDecay(kt, 0.002f) * amp * 3.0f);
    }
    t += 1.0f / rate;
    rate = std::max(14.0f, rate * 0.965f);
  }
  return finish("RodSwing", out, {0.7f, 0.0f});
}

bc::AudioClipPtr synthesizeDropInWater() {
  Buffer out(sound_lengths::kDropInWater, false);
  Noise noise(0xd209u);
  // The splash: low-passed noise that dies quickly, with a duller body under it.
  Svf spray, body;
  spray.set(2400.0f, 0.7f);
  body.set(700.0f, 1.2f);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    const float white = noise.white();
    const float attack = std::min(1.0f, t / 0.004f);
    out[n] = (spray.process(white).low * expDecay(t, 0.07f) * 0.7f + body.process(white).band * expDecay(t, 0.12f) * 0.6f) *
             attack;
  }
  // The plop itself, then smaller bubbles rising after the bait.
  addBubble(out, 0.005f, 320.0f, 1250.0f, 0.03f, 0.045f, 0.9f);
  addBubble(out, 0.16f, 850.0f, 1700.0f, 0.015f, 0.02f, 0.3f);
  addBubble(out, 0.27f, 1100.0f, 2100.0f, 0.012f, 0.016f, 0.22f);
  addBubble(out, 0.41f, 700.0f, 1450.0f, 0.018f, 0.022f, 0.16f);
  addBubble(out, 0.55f, 1300.0f, 2300.0f, 0.01f, 0.014f, 0.1f);
  return finish("DropInWater", out, {0.75f, 0.0f});
}

bc::AudioClipPtr synthesizeRopeTorn() {
  Buffer out(sound_lengths::kRopeTorn, false);
  Noise noise(0x5a4bu);
  // The snap: a short crack and a thump.
  Svf crack;
  crack.set(2200.0f, 0.8f);
  double thump = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    thump += (90.0 + 120.0 * expDecay(t, 0.02f)) / kSampleRate;
    const float attack = std::min(1.0f, t / 0.0008f);
    out[n] = (crack.process(noise.white()).band * expDecay(t, 0.006f) * 1.6f +
              sine(thump) * expDecay(t, 0.04f) * 0.5f) * attack;
  }
  // The line's twang: a plucked tone whose pitch sags as the tension goes.
  const long long first = Buffer::indexOf(0.004);
  double phase[6] = {};
  for (long long n = 0; first + n < static_cast<long long>(out.size()); ++n) {
    const float t = static_cast<float>(n) / kSampleRate;
    const double hz = 300.0 + 160.0 * expDecay(t, 0.18f);
    float tone = 0.0f;
    for (int h = 0; h < 6; ++h) {
      phase[h] += hz * (h + 1) / kSampleRate;
      tone += sine(phase[h]) * expDecay(t, 0.35f / (1.0f + h)) / static_cast<float>(h + 1);
    }
    out.add(first + n, tone * 0.4f * std::min(1.0f, t / 0.002f));
  }
  // And the slack line whipping away.
  Svf whip;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float t = seconds(n);
    const float shape = bell((t - 0.05f) / 0.5f);
    if (n % 8 == 0) whip.set(1900.0f - 1400.0f * std::clamp((t - 0.05f) / 0.5f, 0.0f, 1.0f), 1.5f);
    out[n] += whip.process(noise.white()).band * shape * 0.35f;
  }
  return finish("RopeTorn", out, {0.7f, 0.0f});
}

bc::AudioClipPtr synthesizeLevelWon() {
  // G4 C5 E5 rising into a held G5 over a C major chord, then a sparkle on top.
  Buffer out(sound_lengths::kLevelWon, false);
  Instrument bellI;
  bellI.fmRatio = 2.0f;
  bellI.fmIndex = 1.5f;
  bellI.fmIndexDecay = 0.25f;
  bellI.envelope = {0.002f, 0.6f, 0.0f, 0.6f};
  bellI.gain = 0.35f;
  static const Wave softWave{1.0f, 0.3f, 0.1f};
  Instrument padI;
  padI.bright = &softWave;
  padI.envelope = {0.08f, 1.0f, 0.7f, 0.6f};
  padI.detuneCents = 6.0f;
  padI.gain = 0.12f;
  auto note = [&](const Instrument& in, float start, float held, const char* name, float velocity) {
    renderNote(out, in, start, held, midiToHz(noteNumber(name)), velocity);
  };
  note(bellI, 0.00f, 0.1f, "G4", 0.8f);
  note(bellI, 0.11f, 0.1f, "C5", 0.85f);
  note(bellI, 0.22f, 0.1f, "E5", 0.9f);
  note(bellI, 0.33f, 0.9f, "G5", 1.0f);
  for (const char* name : {"C4", "E4", "G4", "C5"}) note(padI, 0.33f, 1.1f, name, 1.0f);
  note(padI, 0.33f, 1.1f, "C3", 1.4f);
  const char* sparkle[] = {"C6", "E6", "G6", "C7"};
  for (int i = 0; i < 4; ++i) note(bellI, 0.55f + 0.06f * i, 0.05f, sparkle[i], 0.3f - 0.04f * i);
  addReverb(out, 0.35f, 0.6f, 0.4f);
  return finish("LevelWon", out, {0.75f, 0.0f});
}

bc::AudioClipPtr synthesizeLevelLost() {
  // Three falling steps and a long sigh, in a soft muted-brass voice over a low minor chord.
  Buffer out(sound_lengths::kLevelLost, false);
  static const Wave bright{1.0f, 0.55f, 0.35f, 0.2f, 0.12f, 0.06f};
  static const Wave mellow{1.0f, 0.3f, 0.1f};
  Instrument hornI;
  hornI.bright = &bright;
  hornI.mellow = &mellow;
  hornI.toneDecay = 0.12f;
  hornI.envelope = {0.04f, 0.3f, 0.8f, 0.25f};
  hornI.vibratoHz = 4.5f;
  hornI.vibratoDepth = 0.006f;
  hornI.vibratoDelay = 0.3f;
  hornI.gain = 0.35f;
  static const Wave softWave{1.0f, 0.25f, 0.08f};
  Instrument padI;
  padI.bright = &softWave;
  padI.envelope = {0.3f, 1.0f, 0.8f, 0.7f};
  padI.gain = 0.1f;
  auto note = [&](const Instrument& in, float start, float held, const char* name, float velocity) {
    renderNote(out, in, start, held, midiToHz(noteNumber(name)), velocity);
  };
  note(hornI, 0.00f, 0.3f, "G4", 0.9f);
  note(hornI, 0.36f, 0.3f, "F#4", 0.85f);
  note(hornI, 0.72f, 0.3f, "F4", 0.8f);
  note(hornI, 1.08f, 1.0f, "E4", 0.85f);
  for (const char* name : {"A2", "C4", "E4"}) note(padI, 1.08f, 0.9f, name, 1.0f);
  addReverb(out, 0.25f, 0.5f, 0.5f);
  return finish("LevelLost", out, {0.7f, 0.0f});
}

}  // namespace brine
