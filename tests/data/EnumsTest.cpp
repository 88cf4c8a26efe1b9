/*
 * Pins the names and numeric values of the game's enumerations and the text conversions built on
 * them. A shared helper walks an expected list in value order and checks both directions, from
 * value to name and back. The remaining tests cover numbering from one, display text, and the
 * refusal of unknown names and values outside the range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/Enums.h"

namespace brine {
namespace {

// The full member list of an enumeration as the game names it, in value order.
template <class E>
void expectMembers(const std::vector<const char*>& names) {
  // Must be an ASSERT, because the loop indexes names by value and would run past its end if the
  // list were shorter than the enumeration. It leaves only this helper, so the calling test goes
  // on to its next list.
  ASSERT_EQ(kEnumCount<E>, static_cast<int32_t>(names.size())) << EnumNames<E>::kind;
  for (int32_t value = 0; value < kEnumCount<E>; ++value) {
    const auto member = static_cast<E>(value);
    EXPECT_EQ(enumName(member), names[static_cast<std::size_t>(value)])
        << EnumNames<E>::kind << " " << value;
    // The way back must give the same member, so two members can't share a name unnoticed.
    EXPECT_EQ(parseEnum<E>(names[static_cast<std::size_t>(value)]), member)
        << names[static_cast<std::size_t>(value)];
  }
}

TEST(Enums, NamesAndValuesAreExact) {
  // Position in the list is the expected value: SWORDFISH is 0 and MONSTERFISH is 13. Inserting or
  // reordering a member shifts those after it and fails here.
  expectMembers<FishType>({"SWORDFISH", "SHARK", "DOLPHINS", "MARLIN", "TUNA", "CATFISH", "BASS",
                           "CRAPPIE", "SUNFISH", "TROUT", "SALMON", "BARRACUDA", "PIRANHA",
                           "MONSTERFISH"});
  expectMembers<BiatType>({"CIRCLE_HOOK_STRIP_BAIT", "CHUM", "BAIT_BALLING", "DEAD_BAIT",
                           "CIRCLE_HOOKS", "CUT_BAIT", "CRAW", "CRICKETS", "LEECHES",
                           "REBEL_WEE_CRAW", "INLINE_SPINNER_BAIT", "MACKEREL", "FRESH_MEAT"});
  expectMembers<FishingRod>({"OLD_FISHING_ROD",
                             "FISHING_ROD",
                             "DOUBLE_FLOATED_FISHING_ROD",
                             "TRIPLE_FLOATED_FISHING_ROD",
                             "BEAM_BALANCE_FISHING_ROD",
                             "SILVER_FISHING_ROD",
                             "STEEL_FISHING_ROD",
                             "COPPER_FISHING_ROD",
                             "GOLD_FISHING_ROD",
                             "TERRARIA_FISHING_ROD",
                             "BALENOS_FISHING_ROD",
                             "EPHERIA_FISHING_ROD",
                             "TYCOON_FISHING_ROD",
                             "GIANT_ROD",
                             "GOBLIN_ROD",
                             "FIXTURES_ROD",
                             "ELEPHANT_ROD",
                             "HEAVY_ROD",
                             "MAX_LOOP_ROD",
                             "TRIGGER_ROD"});
  expectMembers<EquipmentStatus>({"Buy", "Use", "Equipped"});
  // The named values a stored key or a table entry relies on.
  EXPECT_EQ(static_cast<int32_t>(FishingRod::COPPER_FISHING_ROD), 7);
  EXPECT_EQ(static_cast<int32_t>(FishingRod::GOBLIN_ROD), 14);
  EXPECT_EQ(static_cast<int32_t>(FishingRod::TRIGGER_ROD), 19);
  EXPECT_EQ(static_cast<int32_t>(EquipmentStatus::Equipped), 2);
  // Checked while compiling, so a change of the underlying size stops the build instead of failing
  // a run.
  static_assert(sizeof(FishType) == 4 && sizeof(BiatType) == 4 && sizeof(FishingRod) == 4);
}

TEST(Enums, ResourceNumbersCountFromOne) {
  EXPECT_EQ(resourceNumber(FishType::SWORDFISH), 1);
  EXPECT_EQ(resourceNumber(FishType::SHARK), 2);
  EXPECT_EQ(resourceNumber(FishingRod::OLD_FISHING_ROD), 1);
  // The resource number is the value plus one: FRESH_MEAT is the thirteenth bait, with value 12,
  // and gives 13.
  EXPECT_EQ(resourceNumber(BiatType::FRESH_MEAT), 13);
}

TEST(Enums, DisplayNamesShowBlanksForUnderscores) {
  EXPECT_EQ(displayName(FishingRod::OLD_FISHING_ROD), "OLD FISHING ROD");
  EXPECT_EQ(displayName(BiatType::CIRCLE_HOOK_STRIP_BAIT), "CIRCLE HOOK STRIP BAIT");
  EXPECT_EQ(displayName(FishingRod::GIANT_ROD), "GIANT ROD");
  EXPECT_EQ(displayName(BiatType::CHUM), "CHUM");
}

TEST(Enums, UnknownTextAndOutOfRangeValuesAreRefused) {
  EXPECT_EQ(parseEnum<FishType>("shark"), std::nullopt);  // names are case-sensitive
  // A trailing blank is enough to refuse a name, so parsing does not trim.
  EXPECT_EQ(parseEnum<FishType>("SHARK "), std::nullopt);
  EXPECT_EQ(parseEnum<BiatType>(""), std::nullopt);
  EXPECT_EQ(parseEnum<FishingRod>("OLD FISHING ROD"), std::nullopt);  // display form is not a name
  // The fourteen fish have values 0 to 13, so 14 is the first one past the end. The lookup must
  // answer with empty text here and for -1 below, not read outside its names.
  EXPECT_EQ(enumName(static_cast<FishType>(14)), "");
  EXPECT_EQ(enumName(static_cast<FishingRod>(-1)), "");
  EXPECT_EQ(displayName(static_cast<BiatType>(13)), "");
  // The last rod, TRIGGER_ROD, is 19, so 20 is the first invalid value.
  EXPECT_FALSE(isValid(static_cast<FishingRod>(20)));
}

}  // namespace
}  // namespace brine
