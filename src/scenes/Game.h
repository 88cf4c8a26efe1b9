#pragma once
// Everything the game adds to the engine at start: the level table, resources, scenes in the
// scene list's order, and the game's script verbs.
#include "data/LevelTable.h"

namespace bc {
class Runtime;
}

namespace brine {

// The level table, prices and tutorial texts loaded at start (scene builders read them).
const GameTable& gameTable();
// For tests that build scenes without a full start.
void setGameTable(GameTable table);

// Loads the table (a broken file stops the start with one clear message) and registers the
// game with the runtime. False when the game cannot start.
bool installGame(bc::Runtime& runtime);

}  // namespace brine
