#pragma once
// The line's black box: every frame of the fight, the pull, the reel slider, the catch indicator,
// the strain and the good time, kept for the last stretch of play in a fixed ring (no allocation
// per frame), with the moment the line tore. Each sample keeps the bands in use at the time, so a
// fight eased part-way is read back against the bands it really had. Read back as a plot and one sentence of advice.
#include <array>
#include <cstddef>
#include <string>

#include "play/PlayRules.h"

namespace brine {

struct FightSample {
  float time = 0.0f;       // game seconds
  float pull = 0.0f;       // the fish's pull, 0..1
  float slider = 0.0f;     // the reel, 0..1
  float indicator = 0.0f;  // the catch indicator, 0..1
  float strain = 0.0f;     // seconds of line strain
  float strainLimit = 0.0f;
  float goodTime = 0.0f;   // toward landing; 10 lands the fish
  CatchBandEdges bands{};  // the bands the fight judged by then (wider with the relaxed fight)
};

class FightTrace {
 public:
  static constexpr float kSpanSeconds = 15.0f;
  // Room for the span at up to 160 frames a second; faster frames shorten what is kept.
  static constexpr std::size_t kCapacity = 2400;

  void clear();
  void record(const FightSample& sample);
  void markTear(float time) { tornAt_ = time; }

  std::size_t size() const { return count_; }
  // Sample i of those kept, oldest first.
  const FightSample& at(std::size_t i) const { return samples_[(first_ + i) % kCapacity]; }
  // The first kept sample within kSpanSeconds of the newest.
  std::size_t firstInSpan() const;
  bool torn() const { return tornAt_ >= 0.0f; }
  float tornAt() const { return tornAt_; }

 private:
  std::array<FightSample, kCapacity> samples_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  float tornAt_ = -1.0f;
};

struct FightSummary {
  float seconds = 0.0f;         // the span looked at
  float inGoodBand = 0.0f;      // share of it, 0..1
  float longestAbove = 0.0f;    // the longest stretch with the indicator above the good band, seconds
  float longestBelow = 0.0f;
  float sliderTravel = 0.0f;    // highest minus lowest slider value
  float peakStrainShare = 0.0f; // highest strain over its limit
};
FightSummary summarise(const FightTrace& trace);
// One sentence a player can act on, from the span's summary.
std::string fightAdvice(const FightSummary& summary, bool torn);

}  // namespace brine
