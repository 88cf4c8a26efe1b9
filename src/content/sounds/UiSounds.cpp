#include "content/sounds/UiSounds.h"

#include <algorithm>

#include "content/sounds/SoundLengths.h"
#include "content/sounds/SynthKit.h"

namespace brine {
using namespace synth;

bc::AudioClipPtr synthesizePanelWhoosh() {
  // Air pushed aside: noise through a band that opens and closes with the movement, then dulled
  // so that it stays under the click that opened the panel.
  Buffer out(sound_lengths::kPanelWhoosh, false);
  Noise noise(0x3005u);
  Svf band, soft;
  soft.set(2500.0f, 0.7f);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const float x = static_cast<float>(n) / static_cast<float>(out.size());
    if (n % 8 == 0) band.set(420.0f + 1300.0f * bell(std::min(1.0f, x * 1.2f)), 0.9f);
    out[n] = soft.process(band.process(noise.white()).band).low * bell(x);
  }
  return finish("PanelWhoosh", out, {0.45f, 0.0f});
}

bc::AudioClipPtr synthesizeCoinTick() {
  // Struck metal: three inharmonic partials, the highest dying first; short, since the next tick
  // restarts the same source a few hundredths of a second later.
  Buffer out(sound_lengths::kCoinTick, false);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    const auto ft = static_cast<float>(t);
    const float ring = sine(t * 2950.0) * expDecay(ft, 0.011f) + 0.6f * sine(t * 4420.0) * expDecay(ft, 0.007f) +
                       0.35f * sine(t * 6650.0) * expDecay(ft, 0.004f);
    out[n] = ring * std::min(1.0f, ft / 0.0008f);
  }
  return finish("CoinTick", out, {0.5f, 0.0f});
}

}  // namespace brine
