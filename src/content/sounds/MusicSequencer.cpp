/*
 * Turns positions in beats into samples. Song converts beats to seconds in timeOf; melody and
 * chord split their text and pass through note to renderNote, while the drums synthesize straight
 * into the same buffer. Swing is read at the moment of each call, so it must be set before the
 * notes it should move. Snare, shaker and ride draw from one noise generator, so the order of
 * those calls affects the noise each gets. Malformed notes in the text are logged and skipped.
 */
#include "content/sounds/MusicSequencer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace brine::synth {
namespace {
// A plain decimal ("2", "1.5", ".5"); false for anything else.
bool parseBeats(std::string_view text, double& beats) {
  double value = 0.0, scale = 0.0;
  bool digits = false;
  for (char c : text) {
    // scale doubles as the flag that a point was seen: a second point fails this test and ends in
    // the return false below. For "1.5" the value is 1, then scale drops to 0.1 and adds 0.5.
    if (c == '.' && scale == 0.0) {
      scale = 1.0;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (scale > 0.0) {
        scale *= 0.1;
        value += (c - '0') * scale;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else {
      return false;
    }
  }
  beats = value;
  // A lone "." has no digits and "0" has no length, so both are refused.
  return digits && value > 0.0;
}

void logBadNote(std::string_view what) { bc::logLine("sounds: bad note '" + std::string(what) + "' skipped"); }

// Splits "NOTE/beats"; false (logged) when the token is malformed, and then it is skipped.
bool parseToken(std::string_view token, int& midi, double& beats) {
  const auto slash = token.find('/');
  const std::string_view name = token.substr(0, slash);
  // A rest and an unknown name both come out negative, which is why the name is checked against
  // "-" again below.
  midi = name == "-" ? -1 : noteNumber(name);
  // The missing slash must be tested first: npos + 1 wraps to 0, and a bare "4" would then be
  // parsed as four beats.
  if (slash == std::string_view::npos || !parseBeats(token.substr(slash + 1), beats) || (name != "-" && midi < 0)) {
    logBadNote(token);
    return false;
  }
  return true;
}
}  // namespace

// At 120 beats a minute a beat lasts 0.5 s, so 16 beats make an 8 s loop. The tempo must not be
// zero. The fixed seed keeps the noise the same from run to run.
Song::Song(double beatsPerMinute, double beats)
    : beatSeconds_(60.0 / beatsPerMinute), buffer_(beats * 60.0 / beatsPerMinute, true), noise_(0x5eed1234u) {}

double Song::timeOf(double beat) const {
  if (!swing_) return beat * beatSeconds_;
  const double whole = std::floor(beat);
  const double frac = beat - whole;
  // The first half of a beat is stretched over two thirds of it and the second half squeezed into
  // the rest: 0.5 maps to 0.667 and 0.75 to 0.833. Both branches meet at 2/3, so time never jumps
  // or runs backwards.
  const double swung = frac < 0.5 ? frac * (4.0 / 3.0) : 2.0 / 3.0 + (frac - 0.5) * (2.0 / 3.0);
  return (whole + swung) * beatSeconds_;
}

void Song::note(const Instrument& instrument, double beat, double lengthBeats, int midi, float velocity) {
  if (midi < 0) return;
  const double start = timeOf(beat);
  // Start and end are both mapped, so under swing a half-beat note lasts 2/3 of a beat on the beat
  // and 1/3 off it.
  renderNote(buffer_, instrument, start, timeOf(beat + lengthBeats) - start, midiToHz(midi), velocity);
}

void Song::chord(const Instrument& instrument, double beat, double lengthBeats, std::string_view notes,
                 float velocity) {
  while (!notes.empty()) {
    const auto space = notes.find(' ');
    const std::string_view name = notes.substr(0, space);
    if (const int midi = noteNumber(name); midi >= 0) {
      // The notes share one start and length; a bad name drops only itself, and the empty name
      // left by a doubled space is passed over without a log line.
      note(instrument, beat, lengthBeats, midi, velocity);
    } else if (!name.empty()) {
      logBadNote(name);
    }
    if (space == std::string_view::npos) break;
    notes.remove_prefix(space + 1);
  }
}

double Song::melody(const Instrument& instrument, double beat, std::string_view tokens, float velocity,
                    float legato) {
  while (!tokens.empty()) {
    const auto space = tokens.find(' ');
    const std::string_view token = tokens.substr(0, space);
    int midi = -1;
    double beats = 0.0;
    if (!token.empty() && parseToken(token, midi, beats)) {
      // Legato shortens the sound, not the step: "E5/1.5" at 0.9 is held for 1.35 beats and the
      // next token starts 1.5 beats later. A rest advances the beat too, but a skipped token does
      // not, so what follows it moves earlier.
      note(instrument, beat, beats * legato, midi, velocity);
      beat += beats;
    }
    if (space == std::string_view::npos) break;
    tokens.remove_prefix(space + 1);
  }
  return beat;
}

void renderNote(Buffer& out, const Instrument& in, double startSeconds, double heldSeconds, double hz,
                float velocity) {
  // Envelope, vibrato, FM depth and tone move slowly: they are worked out once per block of
  // samples (the envelope interpolated across it) to keep a whole song quick to make.
  constexpr int kBlock = 16;
  constexpr float kBlockSeconds = static_cast<float>(kBlock) / kSampleRate;
  const long long first = Buffer::indexOf(startSeconds);
  const auto held = static_cast<float>(heldSeconds);
  auto count = static_cast<long long>((heldSeconds + in.envelope.tail()) * kSampleRate);
  // Without a loop the note is cut at the buffer's end; one starting beyond it gets a count of
  // zero or less and renders nothing.
  if (!out.loops()) count = std::min(count, static_cast<long long>(out.size()) - first);
  // 1200 cents make an octave, so 6 cents give a factor of about 1.0035.
  const double detune = std::pow(2.0, in.detuneCents / 1200.0);
  const int voices = in.detuneCents != 0.0f ? 2 : 1;
  const float voiceGain = in.gain * velocity / static_cast<float>(voices);
  const bool fm = in.fmRatio > 0.0f;
  // Wave mode without a mellow wave or a decay reads only bright, which must therefore be set
  // whenever fmRatio is not positive.
  const bool darkens = !fm && in.mellow && in.toneDecay > 0.0f;
  Phase phase[2] = {0, phaseOffset(0.37f)};
  Phase modPhase[2] = {0, 0};
  float envStart = in.envelope.at(0.0f, held);
  for (long long block = 0; block < count; block += kBlock) {
    const float t = static_cast<float>(block) / kSampleRate;
    const float envEnd = in.envelope.at(t + kBlockSeconds, held);
    // Stops early only after the release has begun, so a slow attack that is still near silence is
    // not cut off.
    if (t > held && envStart < 1e-3f && envEnd < 1e-3f) break;
    float pitch = 1.0f;
    if (in.vibratoDepth > 0.0f) {
      const float fadeIn = std::clamp((t - in.vibratoDelay) / 0.3f, 0.0f, 1.0f);
      pitch += in.vibratoDepth * fadeIn * sine(t * in.vibratoHz);
    }
    // Dividing by 2 pi turns the index from radians into cycles, the unit of the phase offset.
    const float index = fm ? in.fmIndex * expDecay(t, in.fmIndexDecay) / static_cast<float>(2.0 * kPi) : 0.0f;
    const float brightMix = darkens ? expDecay(t, in.toneDecay) : 1.0f;
    const Phase step[2] = {phaseStep(hz * pitch), phaseStep(hz * pitch * detune)};
    // The modulator follows vibrato and detune along with the carrier, keeping their ratio fixed.
    const Phase modStep[2] = {phaseStep(hz * pitch * in.fmRatio), phaseStep(hz * pitch * detune * in.fmRatio)};
    const long long end = std::min(count, block + kBlock);
    float run[kBlock];
    for (long long n = block; n < end; ++n) {
      float sample = 0.0f;
      for (int v = 0; v < voices; ++v) {
        if (fm) {
          sample += sine(phase[v] + phaseOffset(index * sine(modPhase[v])));
          modPhase[v] += modStep[v];
        } else if (darkens) {
          sample += in.bright->at(phase[v]) * brightMix + in.mellow->at(phase[v]) * (1.0f - brightMix);
        } else {
          sample += in.bright->at(phase[v]);
        }
        phase[v] += step[v];
      }
      const float env = envStart + (envEnd - envStart) * (static_cast<float>(n - block) / kBlock);
      run[n - block] = sample * env * voiceGain;
    }
    out.addRun(first + block, run, static_cast<std::size_t>(end - block));
    // The next block starts from the level this one was heading for, so the envelope has no step
    // at the joins.
    envStart = envEnd;
  }
}

void Song::kick(double beat, float velocity) {
  // A soft thump: a sine falling from 110 to 48 Hz.
  const long long first = Buffer::indexOf(timeOf(beat));
  double phase = 0.0;
  for (long long n = 0; n < kSampleRate / 4; ++n) {
    const float t = static_cast<float>(n) / kSampleRate;
    const double hz = 48.0 + 62.0 * expDecay(t, 0.035f);
    // The phase is summed step by step because the frequency is falling; multiplying the current
    // frequency by t would give the wrong pitch.
    phase += hz / kSampleRate;
    const float env = std::min(1.0f, t / 0.002f) * expDecay(t, 0.09f);
    buffer_.add(first + n, sine(phase) * env * velocity);
  }
}

void Song::snare(double beat, float velocity) {
  // Brushed rather than cracked: low-passed noise over a short tone.
  const long long first = Buffer::indexOf(timeOf(beat));
  // A fresh filter for each hit, so nothing rings over from the one before.
  Svf filter;
  filter.set(3200.0f, 0.7f);
  double phase = 0.0;
  for (long long n = 0; n < kSampleRate / 4; ++n) {
    const float t = static_cast<float>(n) / kSampleRate;
    phase += 190.0 / kSampleRate;
    const float attack = std::min(1.0f, t / 0.003f);
    const float body = sine(phase) * expDecay(t, 0.03f) * 0.5f;
    const float hiss = filter.process(noise_.white()).low * expDecay(t, 0.07f);
    buffer_.add(first + n, (body + hiss) * attack * velocity);
  }
}

void Song::shaker(double beat, float velocity) {
  const long long first = Buffer::indexOf(timeOf(beat));
  Svf filter;
  filter.set(6500.0f, 0.8f);
  for (long long n = 0; n < kSampleRate / 12; ++n) {
    const float t = static_cast<float>(n) / kSampleRate;
    // The 8 ms rise, slower than the snare's 3 ms, softens the onset.
    const float env = std::min(1.0f, t / 0.008f) * expDecay(t, 0.018f);
    buffer_.add(first + n, filter.process(noise_.white()).band * env * velocity);
  }
}

void Song::ride(double beat, float velocity) {
  // A soft cymbal: a few inharmonic partials over band-passed noise.
  const long long first = Buffer::indexOf(timeOf(beat));
  Svf filter;
  filter.set(7000.0f, 1.2f);
  static constexpr double kPartials[] = {3150.0, 4270.0, 5640.0};
  for (long long n = 0; n < kSampleRate / 2; ++n) {
    const float t = static_cast<float>(n) / kSampleRate;
    float tone = 0.0f;
    // These frequencies are constant, so the phase can come directly from hz * t without a running
    // sum.
    for (double hz : kPartials) tone += sine(hz * t) * 0.2f;
    const float hiss = filter.process(noise_.white()).band;
    const float env = std::min(1.0f, t / 0.002f) * expDecay(t, 0.11f);
    buffer_.add(first + n, (tone + hiss) * env * velocity);
  }
}

}  // namespace brine::synth
