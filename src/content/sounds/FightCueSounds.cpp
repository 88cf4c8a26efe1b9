/*
 * Fills three looping buffers by computing sums of sines straight from the sample time, then
 * passes each buffer to finish. No state is carried between the functions, so they can be called
 * in any order.
 */
#include "content/sounds/FightCueSounds.h"

#include <cmath>

#include "content/sounds/SoundLengths.h"
#include "content/sounds/SynthKit.h"

namespace brine {
using namespace synth;

bc::AudioClipPtr synthesizeCueTone() {
  Buffer out(sound_lengths::kCueTone, true);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = sine(t * 220.0) + 0.2f * sine(t * 440.0);
  }
  return finish("CueTone", out, {0.35f, 0.0f});
}

bc::AudioClipPtr synthesizeCueBand() {
  Buffer out(sound_lengths::kCueBand, true);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Swings between 0.6 and 1.0 twice a second; the rate is a whole number so the swell also
    // closes over the one-second loop.
    const float swell = 0.8f + 0.2f * sine(t * 2.0);
    out[i] = (sine(t * 330.0) + 0.15f * sine(t * 660.0)) * swell;
  }
  return finish("CueBand", out, {0.32f, 0.0f});
}

bc::AudioClipPtr synthesizeCueStrain() {
  Buffer out(sound_lengths::kCueStrain, true);
  // A low thump in the middle of the loop, its bell-shaped envelope all but silent at the seam.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Distance from the middle in widths of 0.05 s: at t = 0 it is -10, so the envelope there is
    // exp(-50).
    const double from = (t - 0.5) / 0.05;
    const float env = static_cast<float>(std::exp(-0.5 * from * from));
    out[i] = (sine(t * 160.0) + 0.4f * sine(t * 320.0)) * env;
  }
  return finish("CueStrain", out, {0.5f, 0.0f});
}

}  // namespace brine
