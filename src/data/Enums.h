#pragma once
// The fish kinds, baits, rods and equipment states. Member names are shown to players and are
// written into the level table, so they are spelled exactly as the game has always spelled them
// ("Biat" included). Wherever one of these selects a resource or a saved key, the number used is
// the value plus one: SHARK is "Fish/2", OLD_FISHING_ROD owns the key "fishingRod1".
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brine {

enum class FishType : int32_t {
  SWORDFISH = 0,
  SHARK = 1,
  DOLPHINS = 2,
  MARLIN = 3,
  TUNA = 4,
  CATFISH = 5,
  BASS = 6,
  CRAPPIE = 7,
  SUNFISH = 8,
  TROUT = 9,
  SALMON = 10,
  BARRACUDA = 11,
  PIRANHA = 12,
  MONSTERFISH = 13,
};

enum class BiatType : int32_t {
  CIRCLE_HOOK_STRIP_BAIT = 0,
  CHUM = 1,
  BAIT_BALLING = 2,
  DEAD_BAIT = 3,
  CIRCLE_HOOKS = 4,
  CUT_BAIT = 5,
  CRAW = 6,
  CRICKETS = 7,
  LEECHES = 8,
  REBEL_WEE_CRAW = 9,
  INLINE_SPINNER_BAIT = 10,
  MACKEREL = 11,
  FRESH_MEAT = 12,
};

// Ordered from the weakest to the strongest; the value is also the index into the rod prices.
enum class FishingRod : int32_t {
  OLD_FISHING_ROD = 0,
  FISHING_ROD = 1,
  DOUBLE_FLOATED_FISHING_ROD = 2,
  TRIPLE_FLOATED_FISHING_ROD = 3,
  BEAM_BALANCE_FISHING_ROD = 4,
  SILVER_FISHING_ROD = 5,
  STEEL_FISHING_ROD = 6,
  COPPER_FISHING_ROD = 7,
  GOLD_FISHING_ROD = 8,
  TERRARIA_FISHING_ROD = 9,
  BALENOS_FISHING_ROD = 10,
  EPHERIA_FISHING_ROD = 11,
  TYCOON_FISHING_ROD = 12,
  GIANT_ROD = 13,
  GOBLIN_ROD = 14,
  FIXTURES_ROD = 15,
  ELEPHANT_ROD = 16,
  HEAVY_ROD = 17,
  MAX_LOOP_ROD = 18,
  TRIGGER_ROD = 19,
};

// Declared with the records for the saved-data layout; no screen uses them.
enum class EquipmentStatus : int32_t { Buy = 0, Use = 1, Equipped = 2 };
enum class FishingBiat : int32_t {};

// Member names by value, for the enumerations that have names.
template <class E>
struct EnumNames;

template <>
struct EnumNames<FishType> {
  static constexpr std::string_view kind = "FishType";
  static constexpr std::array<std::string_view, 14> names = {
      "SWORDFISH", "SHARK",   "DOLPHINS", "MARLIN", "TUNA",      "CATFISH", "BASS",
      "CRAPPIE",   "SUNFISH", "TROUT",    "SALMON", "BARRACUDA", "PIRANHA", "MONSTERFISH"};
};

template <>
struct EnumNames<BiatType> {
  static constexpr std::string_view kind = "BiatType";
  static constexpr std::array<std::string_view, 13> names = {"CIRCLE_HOOK_STRIP_BAIT",
                                                             "CHUM",
                                                             "BAIT_BALLING",
                                                             "DEAD_BAIT",
                                                             "CIRCLE_HOOKS",
                                                             "CUT_BAIT",
                                                             "CRAW",
                                                             "CRICKETS",
                                                             "LEECHES",
                                                             "REBEL_WEE_CRAW",
                                                             "INLINE_SPINNER_BAIT",
                                                             "MACKEREL",
                                                             "FRESH_MEAT"};
};

template <>
struct EnumNames<FishingRod> {
  static constexpr std::string_view kind = "FishingRod";
  static constexpr std::array<std::string_view, 20> names = {"OLD_FISHING_ROD",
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
                                                             "TRIGGER_ROD"};
};

template <>
struct EnumNames<EquipmentStatus> {
  static constexpr std::string_view kind = "EquipmentStatus";
  static constexpr std::array<std::string_view, 3> names = {"Buy", "Use", "Equipped"};
};

template <class E>
inline constexpr int32_t kEnumCount = static_cast<int32_t>(EnumNames<E>::names.size());

inline constexpr int32_t kFishTypeCount = kEnumCount<FishType>;
inline constexpr int32_t kBiatTypeCount = kEnumCount<BiatType>;
inline constexpr int32_t kFishingRodCount = kEnumCount<FishingRod>;

template <class E>
constexpr bool isValid(E value) {
  const auto v = static_cast<int32_t>(value);
  return v >= 0 && v < kEnumCount<E>;
}

// The number a resource path or a saved key uses for this member.
template <class E>
constexpr int32_t resourceNumber(E value) {
  return static_cast<int32_t>(value) + 1;
}

// The member name as written ("SHARK"); empty for a value outside the enumeration.
template <class E>
constexpr std::string_view enumName(E value) {
  return isValid(value) ? EnumNames<E>::names[static_cast<std::size_t>(value)] : std::string_view{};
}

// The member name with every "_" shown as a blank, as rods and baits appear on screen
// ("OLD FISHING ROD").
template <class E>
std::string displayName(E value) {
  std::string text(enumName(value));
  for (char& c : text)
    if (c == '_') c = ' ';
  return text;
}

// The member whose name is exactly `name` (case-sensitive), or nothing.
template <class E>
constexpr std::optional<E> parseEnum(std::string_view name) {
  for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
    if (EnumNames<E>::names[i] == name) return static_cast<E>(static_cast<int32_t>(i));
  return std::nullopt;
}

}  // namespace brine
