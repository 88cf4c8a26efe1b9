#pragma once
// The level table the game ships, read once for the tests that judge its design.
#include <fstream>
#include <sstream>
#include <string>

#include "data/LevelTable.h"

namespace brine::test {

inline std::string realTableText() {
  std::ifstream in(sourceContentFolder() / kLevelTableFileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Empty levels when the file does not load; the loader test reports why.
inline const GameTable& realTable() {
  static const GameTable table = [] {
    LoadResult<GameTable> result = loadGameTable(sourceContentFolder());
    return result ? std::move(result).value() : GameTable{};
  }();
  return table;
}

}  // namespace brine::test
