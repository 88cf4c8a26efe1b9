#pragma once
// Script text for a new player's first catch: from the main menu to level 1's objective screen,
// the free old rod and the chum bought (tried, so a replay that owns them goes on), the cast and
// an autoreel fight, ending on the task-complete panel.
namespace brine::testing {

inline constexpr const char* kLevelOneToTheCatch =
    "waitfor Scene loaded: MainMenu 10\n"
    "click Play\n"
    "waitfor Scene loaded: LevelSelection 10\n"
    "click 1\n"
    "click continueButton\n"
    "waitfor Scene loaded: Objective 10\n"
    "wait 0.5\n"
    "tryclick fishingRodBase/buyButton\n"
    "tryclick listBiat0/buyButton\n"
    "click continueButton\n"
    "waitfor Scene loaded: GamePlay 10\n"
    "autoreel on\n"
    "click throwButton\n"
    "waitfor set active particle Sysytem 240\n";

}  // namespace brine::testing
