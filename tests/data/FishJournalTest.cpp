// The journal's counts and records, as landings come in one after another.
#include <gtest/gtest.h>

#include "data/FishJournal.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {

TEST(FishJournal, LandingsCountAndKeepTheirRecords) {
  bc::Prefs::setBackend(nullptr);
  bc::Prefs::resetMemory();
  struct Row {
    float kg, seconds;
    const char* date;
    bool first, bestFight, heaviest;
    int landed, bestCs, heaviestGrams;
  };
  // clang-format off
  const Row rows[] = {
      //  kg    s      date          first  fight  heavy  landed best  heaviest
      {  40.0f, 20.0f, "2026-12-20", true,  false, false, 1,     2000, 40000},  // a first catch sets the records quietly
      {  35.0f, 25.0f, "2026-12-21", false, false, false, 2,     2000, 40000},  // slower and lighter: nothing new
      {  38.0f, 12.5f, "2026-12-22", false, true,  false, 3,     1250, 40000},  // a faster fight
      { 120.5f, 30.0f, "2026-12-23", false, false, true,  4,     1250, 120500}, // a heavier fish
      {  40.0f, 12.5f, "2026-12-24", false, false, false, 5,     1250, 120500}, // a tie beats nothing
  };
  // clang-format on
  for (const Row& r : rows) {
    const JournalRecords records = recordLanding({FishType::TUNA, r.kg, r.seconds, r.date});
    EXPECT_EQ(records.firstOfKind, r.first) << r.date;
    EXPECT_EQ(records.bestFight, r.bestFight) << r.date;
    EXPECT_EQ(records.heaviest, r.heaviest) << r.date;
    const JournalPage page = journalPage(FishType::TUNA);
    EXPECT_EQ(page.landed, r.landed) << r.date;
    EXPECT_EQ(page.firstDate, "2026-12-20") << r.date;
    EXPECT_EQ(page.lastDate, r.date);
    EXPECT_EQ(page.bestFightCentiseconds, r.bestCs) << r.date;
    EXPECT_EQ(page.heaviestGrams, r.heaviestGrams) << r.date;
  }
  // Other kinds keep their own pages.
  EXPECT_FALSE(journalPage(FishType::SHARK).caught());
  bc::Prefs::resetMemory();
}

TEST(FishJournal, WeightsStayInTheirRangeAndFollowTheirNumber) {
  float lowest = 1e9f, highest = 0.0f, sum = 0.0f;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    const float kg = fishWeightKg(20.0f, 250.0f, mixNumbers(3, 0, static_cast<std::uint32_t>(i), 977));
    lowest = std::min(lowest, kg);
    highest = std::max(highest, kg);
    sum += kg;
  }
  EXPECT_GE(lowest, 20.0f);
  EXPECT_LE(highest, 250.0f);
  // Spread over the range, centred on its middle.
  EXPECT_LT(lowest, 40.0f);
  EXPECT_GT(highest, 230.0f);
  EXPECT_NEAR(sum / draws, 135.0f, 6.0f);
  EXPECT_EQ(fishWeightKg(1.0f, 5.0f, mixNumbers(1, 2, 3, 4)), fishWeightKg(1.0f, 5.0f, mixNumbers(1, 2, 3, 4)));
  EXPECT_NE(mixNumbers(1, 2, 3, 4), mixNumbers(1, 2, 3, 5));
  EXPECT_EQ(fishWeightKg(2.0f, 2.0f, 12345u), 2.0f);
}

TEST(FishJournal, TextsReadAsAPlayerWould) {
  EXPECT_EQ(weightText(0.35f), "350 g");
  EXPECT_EQ(weightText(12.44f), "12.4 kg");
  EXPECT_EQ(weightText(420.4f), "420 kg");
  EXPECT_EQ(fightTimeText(14.24f), "14.2 s");
  EXPECT_EQ(fightTimeText(65.0f), "1:05");
}

}  // namespace
}  // namespace brine
