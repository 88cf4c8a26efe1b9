#pragma once
// Script text for level 3 started straight away (`--level 3`): the cast, an autoreel fight to the
// first landing, a second on the task-complete panel, and quit.
namespace brine::testing {

inline constexpr const char* kLevelThreeCatch =
    "waitfor You are in Gameplay 10\n"
    "wait 0.5\n"
    "click throwButton\n"
    "autoreel on\n"
    "waitfor set active particle Sysytem 120\n"
    "wait 1\n"
    "quit\n";

}  // namespace brine::testing
