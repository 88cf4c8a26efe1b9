/*
 * Keeps the newest fight samples in a ring and turns them into a summary and a sentence of advice.
 * record fills the ring until a tear is marked, firstInSpan finds where the last stretch begins,
 * summarise walks from there to the newest sample, and fightAdvice picks its sentence from the
 * totals.
 */
#include "play/FightTrace.h"

#include <algorithm>
#include <cstdio>

#include "play/PlayRules.h"

namespace brine {

// Old samples stay in the array but count_ 0 hides them; resetting tornAt_ is what lets record
// accept samples again.
void FightTrace::clear() {
  first_ = 0;
  count_ = 0;
  tornAt_ = -1.0f;
}

void FightTrace::record(const FightSample& sample) {
  if (torn()) return;  // the plot ends at the tear
  if (count_ < kCapacity) {
    samples_[(first_ + count_) % kCapacity] = sample;
    ++count_;
  } else {
    // When full, first_ is the oldest slot: it is overwritten, and first_ moves on so that at(0)
    // is again the oldest.
    samples_[first_] = sample;
    first_ = (first_ + 1) % kCapacity;
  }
}

std::size_t FightTrace::firstInSpan() const {
  if (count_ == 0) return 0;
  // With the newest sample at 40 s, samples before 25 s are skipped.
  const float from = at(count_ - 1).time - kSpanSeconds;
  std::size_t i = 0;
  while (i + 1 < count_ && at(i).time < from) ++i;
  return i;
}

FightSummary summarise(const FightTrace& trace) {
  FightSummary s;
  const std::size_t n = trace.size();
  if (n < 2) return s;
  const std::size_t from = trace.firstInSpan();
  // Both start at the opposite end of the slider's 0..1 range, so the first sample replaces them.
  float lowSlider = 1.0f, highSlider = 0.0f;
  float good = 0.0f, above = 0.0f, below = 0.0f;
  for (std::size_t i = from; i < n; ++i) {
    const FightSample& x = trace.at(i);
    // A sample owns the time until the next one, so the newest adds none; a time that steps back
    // counts as 0.
    const float dt = i + 1 < n ? std::max(0.0f, trace.at(i + 1).time - x.time) : 0.0f;
    lowSlider = std::min(lowSlider, x.slider);
    highSlider = std::max(highSlider, x.slider);
    if (x.strainLimit > 0.0f) s.peakStrainShare = std::max(s.peakStrainShare, x.strain / x.strainLimit);
    if (catchBand(x.indicator, x.bands) == CatchBand::Good) {
      good += dt;
      // Entering the good band ends both stretches, so the longest ones are unbroken runs.
      above = below = 0.0f;
    } else if (x.indicator > x.bands.goodHigh) {
      above += dt;
      below = 0.0f;
    } else {
      below += dt;
      above = 0.0f;
    }
    s.longestAbove = std::max(s.longestAbove, above);
    s.longestBelow = std::max(s.longestBelow, below);
  }
  s.seconds = trace.at(n - 1).time - trace.at(from).time;
  s.inGoodBand = s.seconds > 0.0f ? good / s.seconds : 0.0f;
  s.sliderTravel = highSlider - lowSlider;
  return s;
}

std::string fightAdvice(const FightSummary& s, bool torn) {
  char text[160];
  if (s.seconds <= 0.0f) return "The fight was too short to tell.";
  if (s.sliderTravel < 0.1f)
    return "The reel hardly moved: move it against the pull to keep the marker in the green.";
  // A stretch of a second or more is named before the tear, since it tells the player which way to
  // move.
  const float longest = std::max(s.longestAbove, s.longestBelow);
  if (longest >= 1.0f) {
    if (s.longestAbove >= s.longestBelow)
      std::snprintf(text, sizeof text, "The indicator stayed above the band for %.1f s: let the slider down as the pull falls.",
                    static_cast<double>(s.longestAbove));
    else
      std::snprintf(text, sizeof text, "The indicator stayed below the band for %.1f s: push the slider up as the pull rises.",
                    static_cast<double>(s.longestBelow));
    return text;
  }
  if (torn) return "The marker kept slipping out of the green: smaller, earlier moves spare the line.";
  std::snprintf(text, sizeof text, "A clean fight: the marker was in the green %d%% of the time.",
                static_cast<int>(s.inGoodBand * 100.0f + 0.5f));
  return text;
}

}  // namespace brine
