/*
 * Builds the six music loops entirely in code. Small factories fill an Instrument with a waveform
 * or frequency-modulation settings, an envelope and a gain; each track function then makes a Song
 * from its entry in kMusic, lays chords, bass and a tune (with percussion in some) at positions
 * counted in beats, runs effects over the song's buffer and hands that to finish() for scaling.
 * synthesizeMusicTrack() picks the track. A track's tempo entry, note tables, loop bounds and tune
 * belong together, so a change of length has to reach all of them.
 */
#include "content/sounds/MusicTracks.h"

#include <array>
#include <string>

#include "content/sounds/MusicSequencer.h"
#include "content/sounds/SoundLengths.h"

namespace brine {
namespace {
using namespace synth;

// Odd harmonics at 1/n² with alternating signs, the opening terms of a triangle wave: 1, -1/9,
// 1/25, -1/49. The zeros hold the places of the even harmonics, because Wave numbers its arguments
// from 1. The table is static because instruments keep a pointer to it, as they do to the waves
// below.
const Wave& triangleWave() {
  static const Wave w{1.0f, 0.0f, -1.0f / 9, 0.0f, 1.0f / 25, 0.0f, -1.0f / 49};
  return w;
}
const Wave& padWave() {
  static const Wave w{1.0f, 0.35f, 0.12f, 0.06f};
  return w;
}
const Wave& fluteWave() {
  static const Wave w{1.0f, 0.3f, 0.1f, 0.04f};
  return w;
}
const Wave& pluckBrightWave() {
  static const Wave w{1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.14f, 0.12f};
  return w;
}
const Wave& pluckMellowWave() {
  static const Wave w{1.0f, 0.25f, 0.08f};
  return w;
}
const Wave& bassWave() {
  static const Wave w{1.0f, 0.45f, 0.15f, 0.05f};
  return w;
}
const Wave& reedWave() {
  static const Wave w{1.0f, 0.6f, 0.45f, 0.3f, 0.25f, 0.15f, 0.1f, 0.07f};
  return w;
}
const Wave& hollowWave() {
  static const Wave w{1.0f, 0.0f, 0.3f, 0.0f, 0.15f, 0.0f, 0.08f};
  return w;
}

// With a sustain level of 1 there is nothing to decay to, so the second envelope number has no
// effect: after the attack the pad stays at full level until its release.
Instrument pad(float attack, float release, float gain) {
  Instrument i;
  i.bright = &padWave();
  i.envelope = {attack, 1.0f, 1.0f, release};
  i.detuneCents = 7.0f;
  i.vibratoHz = 0.4f;
  i.vibratoDepth = 0.002f;
  i.vibratoDelay = 0.0f;
  i.gain = gain;
  return i;
}
// The level falls from its peak toward sustain with decay as the time constant. With decay 0.5 and
// sustain 0.4, half a second after the attack it is 0.4 + 0.6 * 0.37, about 0.62.
Instrument bass(float decay, float sustain, float gain) {
  Instrument i;
  i.bright = &pluckBrightWave();
  i.mellow = &bassWave();
  i.toneDecay = 0.05f;
  i.envelope = {0.006f, decay, sustain, 0.08f};
  i.gain = gain;
  return i;
}
// Sustain is 0, so the note fades even while held: 0.35 s after the attack about 37% is left.
// Tracks that want a shorter stab lower envelope.decay on their copy.
Instrument pluck(float gain) {
  Instrument i;
  i.bright = &pluckBrightWave();
  i.mellow = &pluckMellowWave();
  i.toneDecay = 0.08f;
  i.envelope = {0.003f, 0.35f, 0.0f, 0.2f};
  i.gain = gain;
  return i;
}
// Sustain is 0 and release equals decay, so letting go does not change the rate of fading and the
// note rings on along one curve. The modulation index gets 0.4 of that time (0.36 s for a decay of
// 0.9), so the overtones fade before the note does.
Instrument bellTone(float ratio, float index, float decay, float gain) {
  Instrument i;
  i.fmRatio = ratio;
  i.fmIndex = index;
  i.fmIndexDecay = decay * 0.4f;
  i.envelope = {0.002f, decay, 0.0f, decay};
  i.gain = gain;
  return i;
}
Instrument electricPiano(float gain) {
  Instrument i;
  i.fmRatio = 1.0f;
  i.fmIndex = 1.6f;
  i.fmIndexDecay = 0.25f;
  i.envelope = {0.004f, 0.9f, 0.25f, 0.3f};
  i.gain = gain;
  return i;
}
Instrument flute(float gain) {
  Instrument i;
  i.bright = &fluteWave();
  i.envelope = {0.05f, 0.4f, 0.8f, 0.18f};
  i.vibratoHz = 5.0f;
  i.vibratoDepth = 0.004f;
  i.vibratoDelay = 0.25f;
  i.gain = gain;
  return i;
}

// 0: the harbour theme. F major, warm and unhurried: pad, bass, plucked arpeggios, a flute tune.
bc::AudioClipPtr harbour() {
  // Eight bars of 4 beats fill the 32 beats of kMusic[0], which at 100 beats a minute is 19.2 s.
  Song song(sound_lengths::kMusic[0].beatsPerMinute, sound_lengths::kMusic[0].beats);
  const Instrument padI = pad(0.6f, 0.5f, 0.16f);
  const Instrument bassI = bass(0.5f, 0.4f, 0.42f);
  const Instrument arpI = bellTone(2.0f, 1.2f, 0.5f, 0.13f);
  const Instrument fluteI = flute(0.3f);
  struct Bar {
    const char* voicing;
    const char* root;
    const char* fifth;
    std::array<const char*, 4> arp;
  };
  static constexpr Bar kBars[] = {
      {"A3 C4 F4", "F2", "C3", {"F4", "A4", "C5", "F5"}},  {"G3 C4 E4", "E2", "G2", {"E4", "G4", "C5", "E5"}},
      {"A3 D4 F4", "D2", "A2", {"D4", "F4", "A4", "D5"}},  {"Bb3 D4 F4", "Bb1", "F2", {"D4", "F4", "Bb4", "D5"}},
      {"A3 C4 F4", "F2", "C3", {"F4", "A4", "C5", "F5"}},  {"G3 C4 E4", "C2", "G2", {"E4", "G4", "C5", "E5"}},
      {"Bb3 D4 F4", "Bb1", "F2", {"D4", "F4", "Bb4", "D5"}}, {"G3 C4 E4", "C2", "G2", {"C4", "E4", "G4", "C5"}},
  };
  // Indices into a bar's four arp notes, one per half beat. The first bar plays F4 A4 C5 F5 C5 A4
  // C5 A4.
  static constexpr int kArpOrder[] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < 8; ++bar) {
    const double b = bar * 4.0;
    const Bar& c = kBars[bar];
    // Held for 3.8 of the bar's 4 beats, so that the release has begun when the next chord enters.
    song.chord(padI, b, 3.8, c.voicing, 1.0f);
    song.note(bassI, b, 1.4, noteNumber(c.root), 1.0f);
    song.note(bassI, b + 2.0, 0.9, noteNumber(c.root), 0.85f);
    song.note(bassI, b + 3.5, 0.45, noteNumber(c.fifth), 0.7f);
    for (int e = 0; e < 8; ++e)
      song.note(arpI, b + e * 0.5, 0.4, noteNumber(c.arp[kArpOrder[e]]), e % 2 ? 0.7f : 1.0f);
  }
  // The number after each slash is a length in beats. With the "-" entries counted, every bar adds
  // up to 4, as in C5/1.5 A4/.5 C5/1 F5/1; a wrong sum would shift all later notes against the
  // chords.
  song.melody(fluteI, 0.0,
              "C5/1.5 A4/.5 C5/1 F5/1  E5/1.5 D5/.5 C5/2  D5/1 F5/1 A5/1 G5/1  F5/3 -/1 "
              "C5/1.5 A4/.5 C5/1 F5/1  G5/1.5 F5/.5 E5/1 C5/1  D5/1 F5/1 D5/1 Bb4/1  C5/3 -/1",
              1.0f);
  // The echo comes first so that the reverb also spreads its repeats. Three quarters of a beat is
  // 0.45 s here, which puts the repeats between the arpeggio's half-beat notes.
  addEcho(song.buffer(), song.beatSeconds() * 0.75, 0.3f, 0.22f, 2500.0f);
  addReverb(song.buffer(), 0.25f, 0.5f, 0.4f);
  // Scaling comes last because the effects change both the peak and the average level that
  // finish() measures.
  return finish("Music/0", song.buffer(), {0.8f, 0.13f});
}

// 1: still water. D major with a raised fourth, slow and open: long pads and ringing bells.
bc::AudioClipPtr stillWater() {
  Song song(sound_lengths::kMusic[1].beatsPerMinute, sound_lengths::kMusic[1].beats);
  const Instrument padI = pad(1.4f, 0.7f, 0.2f);
  Instrument bassI = bass(2.0f, 0.7f, 0.36f);
  // The slow attack replaces the 0.006 s of bass(), so the note swells in with the pad instead of
  // being struck.
  bassI.envelope.attack = 0.25f;
  bassI.envelope.release = 0.5f;
  const Instrument bellI = bellTone(3.5f, 1.4f, 0.9f, 0.2f);
  // The second bar keeps D2 in the bass under G#3 B3 E4; that G# is the raised fourth.
  static constexpr const char* kVoicings[] = {"A3 C#4 F#4", "G#3 B3 E4", "A3 D4 F#4", "B3 D4 F#4"};
  static constexpr const char* kRoots[] = {"D2", "D2", "B1", "G1"};
  for (int bar = 0; bar < 4; ++bar) {
    song.chord(padI, bar * 4.0, 3.9, kVoicings[bar], 1.0f);
    song.note(bassI, bar * 4.0, 3.8, noteNumber(kRoots[bar]), 1.0f);
  }
  song.melody(bellI, 0.0,
              "C#5/1 E5/.5 F#5/1.5 A5/1  G#5/1.5 F#5/.5 E5/1 B4/1  D5/1 F#5/.5 A5/1.5 F#5/1  B4/1 D5/.5 F#5/1.5 -/1",
              1.0f);
  addEcho(song.buffer(), song.beatSeconds() * 0.75, 0.45f, 0.35f, 2000.0f);
  addReverb(song.buffer(), 0.4f, 0.8f, 0.5f);
  return finish("Music/1", song.buffer(), {0.8f, 0.12f});
}

// 2: the fight. A minor, driving: eighth-note bass, drums, off-beat stabs and a quick lead.
bc::AudioClipPtr fight() {
  Song song(sound_lengths::kMusic[2].beatsPerMinute, sound_lengths::kMusic[2].beats);
  const Instrument bassI = bass(0.12f, 0.3f, 0.4f);
  Instrument stabI = pluck(0.1f);
  stabI.envelope.decay = 0.12f;
  Instrument leadI;
  leadI.bright = &hollowWave();
  leadI.envelope = {0.01f, 0.3f, 0.7f, 0.08f};
  leadI.vibratoHz = 5.5f;
  leadI.vibratoDepth = 0.003f;
  leadI.gain = 0.22f;
  struct Bar {
    const char* root;
    const char* octave;
    const char* stab;
  };
  // Each row gives the bass root in two octaves, for the jumps kOctaveStep chooses, and the bar's
  // stab chord. The loop reads eight rows by bar number.
  static constexpr Bar kBars[] = {{"A2", "A3", "C4 E4 A4"}, {"F2", "F3", "C4 F4 A4"}, {"C3", "C4", "C4 E4 G4"},
                                  {"G2", "G3", "B3 D4 G4"}, {"A2", "A3", "C4 E4 A4"}, {"F2", "F3", "C4 F4 A4"},
                                  {"D2", "D3", "D4 F4 A4"}, {"E2", "E3", "B3 E4 G#4"}};
  // True on the half beats where the bass jumps up an octave. The first bar runs A2 A2 A3 A2 A2 A3
  // A2 A3.
  static constexpr bool kOctaveStep[] = {false, false, true, false, false, true, false, true};
  for (int bar = 0; bar < 8; ++bar) {
    const double b = bar * 4.0;
    const Bar& c = kBars[bar];
    for (int e = 0; e < 8; ++e)
      song.note(bassI, b + e * 0.5, 0.4, noteNumber(kOctaveStep[e] ? c.octave : c.root), e % 2 ? 0.75f : 1.0f);
    // Both stabs fall half a beat after a snare, clear of the kicks on 0 and 2 and the snares on 1
    // and 3.
    song.chord(stabI, b + 1.5, 0.3, c.stab, 1.0f);
    song.chord(stabI, b + 3.5, 0.3, c.stab, 0.8f);
    song.kick(b, 0.6f);
    song.kick(b + 2.0, 0.55f);
    if (bar % 2 == 1) song.kick(b + 2.5, 0.35f);
    song.snare(b + 1.0, 0.22f);
    song.snare(b + 3.0, 0.22f);
    // The odd steps are the louder ones, so the shaker stresses the off-beats while the bass
    // stresses the beats.
    for (int e = 0; e < 8; ++e) song.shaker(b + e * 0.5, e % 2 ? 0.045f : 0.025f);
  }
  song.melody(leadI, 0.0,
              "A4/.5 C5/.5 E5/.5 A5/.5 G5/1 E5/1  F5/.5 E5/.5 C5/.5 A4/.5 C5/2  "
              "E5/.5 G5/.5 C6/.5 G5/.5 E5/1 D5/1  D5/.5 B4/.5 G4/.5 B4/.5 D5/2  "
              "A4/.5 C5/.5 E5/.5 A5/.5 G5/1 E5/1  F5/.5 A5/.5 G5/.5 F5/.5 E5/1 C5/1  "
              "D5/.5 F5/.5 A5/.5 F5/.5 D5/1 F5/1  E5/1 G#5/1 B5/1 G#5/.5 E5/.5",
              1.0f, 0.85f);
  addEcho(song.buffer(), song.beatSeconds() * 0.75, 0.2f, 0.15f, 3000.0f);
  addReverb(song.buffer(), 0.15f, 0.3f, 0.5f);
  return finish("Music/2", song.buffer(), {0.8f, 0.14f});
}

// 3: a lazy afternoon. G major, swung: electric piano, walking bass, brushes, a vibraphone tune.
bc::AudioClipPtr lazyAfternoon() {
  Song song(sound_lengths::kMusic[3].beatsPerMinute, sound_lengths::kMusic[3].beats);
  song.setSwing(true);
  const Instrument pianoI = electricPiano(0.09f);
  Instrument bassI = bass(0.35f, 0.35f, 0.45f);
  // The triangle has much weaker upper harmonics than the wave bass() sets, which makes this bass
  // rounder.
  bassI.bright = &triangleWave();
  bassI.mellow = &bassWave();
  const Instrument vibesI = bellTone(4.0f, 0.5f, 0.7f, 0.28f);
  static constexpr const char* kVoicings[] = {"B3 D4 F#4 A4", "G3 B3 D4 F#4", "C4 E4 G4 B4", "C4 E4 F#4 B4",
                                              "A3 D4 F#4",    "G#3 D4 F#4 B4", "C4 E4 G4 B4", "C4 E4 F#4 B4"};
  // One string per bar, four notes of one beat each, read in step with kVoicings. A bar's last
  // note leads into the next: the third climbs A2 B2 C3 C#3 to reach D3.
  static constexpr const char* kWalk[] = {"G2/1 A2/1 B2/1 D3/1", "E2/1 F#2/1 G2/1 B2/1", "A2/1 B2/1 C3/1 C#3/1",
                                          "D3/1 C3/1 A2/1 F#2/1", "B2/1 C#3/1 D3/1 D#3/1", "E3/1 D3/1 B2/1 G#2/1",
                                          "A2/1 B2/1 C3/1 A2/1",  "D3/1 C3/1 A2/1 F#2/1"};
  for (int bar = 0; bar < 8; ++bar) {
    const double b = bar * 4.0;
    song.chord(pianoI, b, 1.4, kVoicings[bar], 1.0f);
    song.chord(pianoI, b + 2.5, 1.2, kVoicings[bar], 0.8f);
    song.melody(bassI, b, kWalk[bar], 1.0f, 0.8f);
    // Comparing doubles with == works here because 1.5 and 3.5 have exact binary forms. Those two
    // in-between strokes are softer.
    for (double beat : {0.0, 1.0, 1.5, 2.0, 3.0, 3.5}) song.ride(b + beat, beat == 1.5 || beat == 3.5 ? 0.025f : 0.04f);
    song.snare(b + 1.0, 0.07f);
    song.snare(b + 3.0, 0.07f);
  }
  song.melody(vibesI, 0.0,
              "-/.5 D5/.5 B4/.5 D5/.5 F#5/1.5 E5/.5  D5/1 B4/1 G4/1.5 -/.5  "
              "-/.5 C5/.5 E5/.5 G5/.5 B5/1 A5/1  F#5/.5 E5/.5 C5/.5 A4/.5 F#4/1 -/1  "
              "-/.5 F#5/.5 D5/.5 F#5/.5 A5/1.5 F#5/.5  G#5/1 E5/.5 D5/.5 B4/1.5 -/.5  "
              "C5/.5 E5/.5 A5/.5 G5/.5 E5/1 C5/1  D5/1.5 A4/.5 C5/.5 B4/.5 A4/1",
              1.0f);
  addReverb(song.buffer(), 0.3f, 0.55f, 0.45f);
  return finish("Music/3", song.buffer(), {0.8f, 0.12f});
}

// 4: the sea breeze. A jig in D dorian, 6/8 (one beat here is an eighth): oom-pah and a reed tune.
bc::AudioClipPtr seaBreeze() {
  // Bars are 6 beats long, so 8 bars need all 48 beats of kMusic[4]; at 200 a minute the loop
  // lasts 14.4 s.
  Song song(sound_lengths::kMusic[4].beatsPerMinute, sound_lengths::kMusic[4].beats);
  const Instrument bassI = bass(0.25f, 0.3f, 0.45f);
  Instrument chordI = pluck(0.09f);
  chordI.envelope.decay = 0.15f;
  Instrument reedI;
  reedI.bright = &reedWave();
  reedI.envelope = {0.02f, 0.3f, 0.75f, 0.06f};
  reedI.detuneCents = 9.0f;
  reedI.vibratoHz = 5.5f;
  reedI.vibratoDepth = 0.002f;
  reedI.gain = 0.24f;
  struct Bar {
    const char* root;
    const char* fifth;
    const char* chord;
  };
  // The C#4 in the two A bars lies outside the mode. It pulls back to D, and the last bar uses
  // that to lead into the repeat.
  static constexpr Bar kBars[] = {{"D2", "A2", "D4 F4 A4"}, {"C2", "G2", "C4 E4 G4"},  {"D2", "A2", "D4 F4 A4"},
                                  {"A1", "E2", "C#4 E4 A4"}, {"F2", "C3", "C4 F4 A4"}, {"C2", "G2", "C4 E4 G4"},
                                  {"D2", "A2", "D4 F4 A4"}, {"A1", "E2", "C#4 E4 G4"}};
  for (int bar = 0; bar < 8; ++bar) {
    const double b = bar * 6.0;
    const Bar& c = kBars[bar];
    // The bass takes the two strong eighths, 0 and 3, and the chords the two after each; the
    // second chord of a pair is softer, so the weight stays on the bass.
    song.note(bassI, b, 1.8, noteNumber(c.root), 1.0f);
    song.note(bassI, b + 3.0, 1.8, noteNumber(c.fifth), 0.8f);
    song.chord(chordI, b + 1.0, 0.8, c.chord, 0.9f);
    song.chord(chordI, b + 2.0, 0.8, c.chord, 0.7f);
    song.chord(chordI, b + 4.0, 0.8, c.chord, 0.9f);
    song.chord(chordI, b + 5.0, 0.8, c.chord, 0.7f);
    for (int e = 0; e < 6; ++e) song.shaker(b + e, e % 3 == 0 ? 0.045f : 0.022f);
  }
  song.melody(reedI, 0.0,
              "A4/2 D5/1 D5/2 E5/1  E5/2 C5/1 C5/2 D5/1  F5/2 E5/1 D5/2 A4/1  C#5/3 E5/2 -/1  "
              "F5/2 A5/1 G5/2 F5/1  E5/2 G5/1 E5/2 C5/1  D5/2 F5/1 A5/2 F5/1  E5/2 C#5/1 A4/3",
              1.0f, 0.85f);
  addReverb(song.buffer(), 0.2f, 0.4f, 0.5f);
  return finish("Music/4", song.buffer(), {0.8f, 0.13f});
}

// 5: deep blue. E minor, slow and dark: a swelling low pad, a drone and far-off bells.
bc::AudioClipPtr deepBlue() {
  Song song(sound_lengths::kMusic[5].beatsPerMinute, sound_lengths::kMusic[5].beats);
  const Instrument padI = pad(2.0f, 0.9f, 0.2f);
  Instrument droneI;
  droneI.bright = &bassWave();
  droneI.envelope = {1.0f, 1.0f, 1.0f, 0.6f};
  droneI.gain = 0.3f;
  const Instrument bellI = bellTone(3.5f, 1.0f, 1.0f, 0.18f);
  static constexpr const char* kVoicings[] = {"G3 B3 F#4", "G3 B3 E4", "C4 E4 B4", "B3 E4 F#4"};
  static constexpr const char* kRoots[] = {"E2", "C2", "A1", "B1"};
  for (int bar = 0; bar < 4; ++bar) {
    // The last bar is split: this chord stops after 1.9 beats to make room for the one at beat 14,
    // where E4 falls to D#4 just as the bell reaches its D#5. At 60 beats a minute 1.9 beats is
    // 1.9 s, short of the pad's 2 s attack, so the envelope is let go at 0.95 of full level.
    song.chord(padI, bar * 4.0, bar == 3 ? 1.9 : 3.9, kVoicings[bar], 1.0f);
    song.note(droneI, bar * 4.0, 3.8, noteNumber(kRoots[bar]), 1.0f);
  }
  song.chord(padI, 14.0, 1.9, "B3 D#4 F#4", 1.0f);
  song.melody(bellI, 0.0,
              "E5/1 F#5/.5 G5/1.5 B5/1  E5/1 G5/.5 B5/1.5 G5/1  C5/1 E5/.5 B5/1.5 A5/1  F#5/1 E5/1 D#5/2", 1.0f);
  addEcho(song.buffer(), song.beatSeconds() * 0.75, 0.5f, 0.4f, 1600.0f);
  addReverb(song.buffer(), 0.45f, 0.85f, 0.55f);
  return finish("Music/5", song.buffer(), {0.8f, 0.11f});
}
}  // namespace

// Each case must agree with the kMusic index and clip name its track uses. A further track needs a
// case here as well: the static_assert in SoundSynth.cpp compares only the tempo table with
// kMusicTrackCount, and an index without a case gives null.
bc::AudioClipPtr synthesizeMusicTrack(int index) {
  switch (index) {
    case 0: return harbour();
    case 1: return stillWater();
    case 2: return fight();
    case 3: return lazyAfternoon();
    case 4: return seaBreeze();
    case 5: return deepBlue();
    default: return nullptr;
  }
}

}  // namespace brine
