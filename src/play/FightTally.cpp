/*
 * Turns frame times into good time, bad time and line strain. The watch calls queue the number of
 * the frame that hit a band, take releases it to a later frame, and the count calls then add that
 * pass's time and report a step, penalty or tear.
 */
#include "play/FightTally.h"

#include "platform/core/Math.h"

namespace brine {

void FightTally::Pending::ask(std::int64_t frame) {
  if (count >= static_cast<int>(frames.size())) return;
  frames[static_cast<std::size_t>(count++)] = frame;
}

bool FightTally::Pending::take(std::int64_t frame) {
  // A request from frame 10 is refused during frame 10 and released in frame 11, oldest first.
  if (count == 0 || frames[0] >= frame) return false;
  for (int i = 1; i < count; ++i) frames[static_cast<std::size_t>(i - 1)] = frames[static_cast<std::size_t>(i)];
  --count;
  return true;
}

void FightTally::watchGood(float indicator, std::int64_t frame) {
  if (catchBand(indicator, tolerances.bands) == CatchBand::Good) good_.ask(frame);
}

bool FightTally::watchBad(float indicator, float dt, std::int64_t frame, bool countBad) {
  if (catchBand(indicator, tolerances.bands) == CatchBand::Bad) {
    if (countBad) bad_.ask(frame);
    return true;
  }
  if (strain > 0.0f) strain -= dt * 0.5f;
  return false;
}

bool FightTally::countGood(float dt) {
  goodTime += dt;
  // From announcedSteps 0, a good time of 2.02 gives 1.01 > 1, and int(2.02) / 2 stores 1.
  if (goodTime * 0.5f > static_cast<float>(announcedSteps + 1)) {
    announcedSteps = static_cast<int>(goodTime) / 2;
    return true;
  }
  return false;
}

FightTally::BadStep FightTally::countBad(float dt) {
  BadStep step;
  badTime += dt;
  strain += dt * tolerances.strainRate;
  if (badTime > static_cast<float>(penalisedSeconds + 1) && goodTime > 2.0f) {
    // Catches up to the current whole second, so bad seconds spent while good time was too low are
    // not charged later: at badTime 3.4 one penalty is taken and 3 is stored.
    penalisedSeconds = static_cast<int>(badTime);
    announcedSteps -= 1;
    goodTime -= 2.0f;
    step.penalised = true;
  }
  if (tolerances.lineCanTear && strain > strainLimit) {
    strain = 0.0f;
    step.torn = true;
  }
  return step;
}

float FightTally::ringAfterGood() const { return bc::clamp01(1.0f - goodTime / kLandingTime); }

float FightTally::ringAfterBad() const { return bc::clamp01(badTime / kLandingTime + 1.0f); }

}  // namespace brine
