/*
 * Keeps one set of catch records per fish kind in the preference store and supplies the weight and
 * text helpers that go with them. recordLanding first takes a snapshot through journalPage, judges
 * the new catch against it, and only then writes, so no comparison sees a value it has just
 * stored. Nothing is cached here; the store holds the only state. mixNumbers can supply the draw
 * that fishWeightKg turns into a weight.
 */
#include "data/FishJournal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/Utility.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {

std::string key(std::string_view prefix, FishType kind) { return std::string(prefix) + std::to_string(resourceNumber(kind)); }

// Stored values are whole numbers: a fight in hundredths of a second, a weight in grams.
int32_t centiseconds(float seconds) {
  // The lower bound stores at least 1, because 0 means no fight yet; the upper bound gives
  // 8,640,000, well inside int32_t.
  return static_cast<int32_t>(std::lround(std::clamp(seconds, 0.01f, 86400.0f) * 100.0f));
}
int32_t grams(float kg) { return static_cast<int32_t>(std::lround(std::clamp(kg, 0.001f, 2000.0f) * 1000.0f)); }

}  // namespace

JournalPage journalPage(FishType kind) {
  JournalPage page;
  page.kind = kind;
  // A negative stored count reads as 0, so the kind counts as not caught.
  page.landed = std::max(0, bc::Prefs::getInt(key(Utility::JOURNAL_LANDED, kind), 0));
  page.firstDate = bc::Prefs::getString(key(Utility::JOURNAL_FIRST, kind), "");
  page.lastDate = bc::Prefs::getString(key(Utility::JOURNAL_LAST, kind), "");
  page.bestFightCentiseconds = std::max(0, bc::Prefs::getInt(key(Utility::JOURNAL_BEST_FIGHT, kind), 0));
  page.heaviestGrams = std::max(0, bc::Prefs::getInt(key(Utility::JOURNAL_HEAVIEST, kind), 0));
  return page;
}

JournalRecords recordLanding(const Landing& landing) {
  const JournalPage before = journalPage(landing.kind);
  JournalRecords records;
  records.firstOfKind = !before.caught();
  const int32_t fight = centiseconds(landing.fightSeconds);
  const int32_t weight = grams(landing.weightKg);
  // Shorter wins and a tie is no record: with 1420 stored, 13.9 s gives 1390 and beats it. A
  // stored 0 loses to any fight.
  records.bestFight = before.caught() && (before.bestFightCentiseconds == 0 || fight < before.bestFightCentiseconds);
  records.heaviest = before.caught() && weight > before.heaviestGrams;

  // Saturates rather than wraps: a count that can no longer grow stays at its top.
  const int32_t landed = before.landed < 1'000'000'000 ? before.landed + 1 : before.landed;
  bc::Prefs::setInt(key(Utility::JOURNAL_LANDED, landing.kind), landed);
  if (records.firstOfKind) bc::Prefs::setString(key(Utility::JOURNAL_FIRST, landing.kind), landing.date);
  bc::Prefs::setString(key(Utility::JOURNAL_LAST, landing.kind), landing.date);
  // A first catch leaves both record flags false, so firstOfKind must trigger these writes as
  // well.
  if (records.firstOfKind || records.bestFight) bc::Prefs::setInt(key(Utility::JOURNAL_BEST_FIGHT, landing.kind), fight);
  if (records.firstOfKind || records.heaviest) bc::Prefs::setInt(key(Utility::JOURNAL_HEAVIEST, landing.kind), weight);
  return records;
}

std::uint32_t mixNumbers(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // FNV-1a over the four numbers, then a final avalanche so near inputs land far apart.
  std::uint32_t h = 2166136261u;
  for (std::uint32_t v : {a, b, c, d})
    for (int i = 0; i < 4; ++i) {
      // Shifting takes the low byte first, whatever the machine's byte order.
      h ^= (v >> (8 * i)) & 0xffu;
      h *= 16777619u;
    }
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float fishWeightKg(float minKg, float maxKg, std::uint32_t draw) {
  // Written as a negation so that a NaN bound also ends here, along with equal or reversed bounds.
  if (!(maxKg > minKg)) return minKg;
  // The mean of two uniform draws: a triangle peaking mid-range.
  const float u1 = static_cast<float>(draw & 0xffffu) / 65535.0f;
  const float u2 = static_cast<float>(draw >> 16) / 65535.0f;
  // For 1 to 3 kg, a draw of 0 gives 1, 0xffffffff gives 3 and 0x0000ffff gives 2.
  return minKg + (maxKg - minKg) * 0.5f * (u1 + u2);
}

std::string weightText(float kg) {
  char text[32];
  if (kg < 1.0f)
    std::snprintf(text, sizeof text, "%d g", static_cast<int>(std::lround(kg * 1000.0f)));
  else if (kg < 100.0f)
    std::snprintf(text, sizeof text, "%.1f kg", static_cast<double>(kg));
  else
    std::snprintf(text, sizeof text, "%d kg", static_cast<int>(std::lround(kg)));
  return text;
}

std::string fightTimeText(float seconds) {
  char text[32];
  if (seconds < 60.0f) {
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
  } else {
    // Rounding comes before the split, so 119.6 s becomes 120 and reads "2:00", not "1:60".
    const int whole = static_cast<int>(std::lround(seconds));
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace brine
