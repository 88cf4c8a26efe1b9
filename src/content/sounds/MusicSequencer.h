#pragma once
// Writes notes into a looping buffer by beat: instruments (waves or FM, with envelopes and
// vibrato), a tiny melody notation, and soft drums. A note that rings past the end of the loop
// wraps to its start, so the loop joins without a seam.
#include <string_view>

#include "content/sounds/SynthKit.h"

namespace brine::synth {

struct Instrument {
  // Wave mode: the tone moves from `bright` to `mellow` with time constant toneDecay (a pluck
  // darkens as it rings). FM mode (fmRatio > 0): a sine carrier, modulated by a sine at
  // fmRatio times its frequency with an index that falls from fmIndex with fmIndexDecay.
  const Wave* bright = nullptr;
  const Wave* mellow = nullptr;
  float toneDecay = 0.0f;
  float fmRatio = 0.0f;
  float fmIndex = 0.0f;
  float fmIndexDecay = 1.0f;
  Envelope envelope;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
  float vibratoDelay = 0.2f;  // seconds before the vibrato fades in
  float detuneCents = 0.0f;   // a second voice this far apart, for width
  float gain = 1.0f;
};

// Adds one note of `instrument` to `out`, held for `heldSeconds` and then released.
void renderNote(Buffer& out, const Instrument& instrument, double startSeconds, double heldSeconds, double hz,
                float velocity);

class Song {
 public:
  Song(double beatsPerMinute, double beats);
  Buffer& buffer() { return buffer_; }
  double beatSeconds() const { return beatSeconds_; }
  // Even eighths in each beat are pushed late (2:1 swing) for notes placed afterwards.
  void setSwing(bool swing) { swing_ = swing; }

  void note(const Instrument& instrument, double beat, double lengthBeats, int midi, float velocity);
  void chord(const Instrument& instrument, double beat, double lengthBeats, std::string_view notes, float velocity);
  // Space-separated "NOTE/beats" tokens ("E5/1.5", "-/0.5" is a rest) from `beat` on, each note
  // held for `legato` of its length. Returns the beat after the last token.
  double melody(const Instrument& instrument, double beat, std::string_view tokens, float velocity,
                float legato = 0.9f);

  void kick(double beat, float velocity);
  void snare(double beat, float velocity);
  void shaker(double beat, float velocity);
  void ride(double beat, float velocity);

 private:
  double timeOf(double beat) const;

  double beatSeconds_;
  bool swing_ = false;
  Buffer buffer_;
  Noise noise_;
};

}  // namespace brine::synth
