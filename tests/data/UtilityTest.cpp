/*
 * Compares the texts of Utility with literals written out here, first the fixed ones and then the
 * keys built by appending a number. The expected side repeats no constant, so an edit to Utility
 * shows up as a failure. Several of these texts are keys of saved progress, such as COIN, and a
 * changed key would no longer find values stored under the old one.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/Utility.h"

namespace brine {
namespace {

// The field name only labels a failure. The view holds no copy, so it must point at text that
// outlives the row, and comparing it with the literal compares characters, not addresses.
struct KeyText {
  const char* field;
  std::string_view actual;
  const char* expected;
};

TEST(Utility, EveryStaticTextIsExact) {
  // Some texts differ only in case or a space, so they are not interchangeable: Music ends in
  // "Music" but MUSIC in "MUSIC", and "Task Complete" has a space where "LevelComplete" has none.
  const KeyText cases[] = {
      {"GAME_NAME", Utility::GAME_NAME, "Brinecast"},
      {"COIN", Utility::COIN, "Brinecastcoin"},
      {"LEVEL_NUMBER", Utility::LEVEL_NUMBER, "BrinecastLevel_Number_"},
      {"LAST_STATE", Utility::LAST_STATE, "BrinecastLast_State"},
      {"COMPLETE", Utility::COMPLETE, "BrinecastComplete"},
      {"FAILED", Utility::FAILED, "BrinecastFailed"},
      {"Sound", Utility::Sound, "BrinecastSound"},
      {"Music", Utility::Music, "BrinecastMusic"},
      {"SPLASH", Utility::SPLASH, "Splash"},
      {"MAIN_MENU", Utility::MAIN_MENU, "MainMenu"},
      {"LEVEL_SELECTION", Utility::LEVEL_SELECTION, "LevelSelection"},
      {"SHOP", Utility::SHOP, "Shop"},
      {"GAME_PLAY", Utility::GAME_PLAY, "GamePlay"},
      {"OBJECTIVE", Utility::OBJECTIVE, "Objective"},
      {"LEVEL_TASK", Utility::LEVEL_TASK, "LevelTask"},
      {"TASK_COMPLETE", Utility::TASK_COMPLETE, "Task Complete"},
      {"FishingRod", Utility::FishingRod, "fishingRod"},
      {"Biat", Utility::Biat, "Biat"},
      {"AUDIO", Utility::AUDIO, "BrinecastAUDIO"},
      {"MUSIC", Utility::MUSIC, "BrinecastMUSIC"},
      {"LAST_UNLOCKED_LEVEL", Utility::LAST_UNLOCKED_LEVEL, "BrinecastLastUnlockedLevel"},
      {"GAMECOMPLETE", Utility::GAMECOMPLETE, "BrinecastGameComplete"},
      {"Firsttime", Utility::Firsttime, "BrinecastFirsttime"},
      {"FirstInstall", Utility::FirstInstall, "BrinecastFirstinstall"},
      {"POINTS", Utility::POINTS, "BrinecastPOINTS"},
      {"LEVEL_WIN", Utility::LEVEL_WIN, "LevelWin"},
      {"SYS_STRING", Utility::SYS_STRING, "sysString"},
      {"LEVEL_COMPLETE_FLAG", Utility::LEVEL_COMPLETE_FLAG, "LevelComplete"},
  };
  for (const KeyText& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
}

// Level numbers go in unchanged, while rod and bait indexes count from zero and gain one:
// rodKey(7) gives "fishingRod8". The enum forms must agree with the index forms, so
// OLD_FISHING_ROD and index 0 both give "fishingRod1".
TEST(Utility, CompositeKeysAppendTheNumberWithoutSeparator) {
  // Each pair owns its built key as a std::string, so the key lives as long as the table.
  const std::pair<std::string, const char*> cases[] = {
      {Utility::levelKey(1), "BrinecastLevel_Number_1"},
      {Utility::levelKey(5), "BrinecastLevel_Number_5"},
      {Utility::levelKey(21), "BrinecastLevel_Number_21"},
      {Utility::rodKey(0), "fishingRod1"},
      {Utility::rodKey(7), "fishingRod8"},
      {Utility::rodKey(19), "fishingRod20"},
      {Utility::rodKey(FishingRod::OLD_FISHING_ROD), "fishingRod1"},
      {Utility::rodKey(FishingRod::TRIGGER_ROD), "fishingRod20"},
      {Utility::baitKey(0), "Biat1"},
      {Utility::baitKey(2), "Biat3"},
      {Utility::baitKey(BiatType::CIRCLE_HOOK_STRIP_BAIT), "Biat1"},
      {Utility::baitKey(BiatType::FRESH_MEAT), "Biat13"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace brine
