#pragma once
// The fish journal: for every kind of fish, how many were landed, the first and the last day,
// the best fight (shortest time from the bite to the landing) and the heaviest catch. Kept in the
// save store under "BrinecastJournal..." keys numbered by the fish's resource number.
#include <cstdint>
#include <string>

#include "data/Enums.h"

namespace brine {

inline constexpr int kFishKindCount = static_cast<int>(FishType::MONSTERFISH) + 1;

struct JournalPage {
  FishType kind = FishType::SWORDFISH;
  int32_t landed = 0;
  std::string firstDate;       // "2026-12-25"; empty before the first catch
  std::string lastDate;
  int32_t bestFightCentiseconds = 0;  // 0: none yet
  int32_t heaviestGrams = 0;          // 0: none yet
  bool caught() const { return landed > 0; }
};

struct Landing {
  FishType kind = FishType::SWORDFISH;
  float weightKg = 0.0f;
  float fightSeconds = 0.0f;  // from the bite to the landing, game time
  std::string date;           // the player's local date, "YYYY-MM-DD"
};

struct JournalRecords {
  bool firstOfKind = false;
  bool bestFight = false;
  bool heaviest = false;
  bool any() const { return bestFight || heaviest; }  // a first catch is not a broken record
};

JournalPage journalPage(FishType kind);
// Counts the landing and keeps what it beats. The caller groups these writes with the rest of
// the landing's in one store transaction.
JournalRecords recordLanding(const Landing& landing);

// The weight of one landed fish in [minKg, maxKg]: most fish come out near the middle of the
// range, few at its ends. `draw` is any well-mixed number; the same number gives the same weight.
float fishWeightKg(float minKg, float maxKg, std::uint32_t draw);
// A well-mixed 32-bit number from a few small ones (for fishWeightKg), so a weight does not take
// a number from the game's shared random source and the rest of a seeded run stays as it was.
std::uint32_t mixNumbers(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

// "12.4 kg", "850 g".
std::string weightText(float kg);
// "14.2 s", "1:05".
std::string fightTimeText(float seconds);

}  // namespace brine
