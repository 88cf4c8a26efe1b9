#pragma once
// The level result scene "LevelWin": the caption (won or failed), the earned coins and points
// counting up, and the ways on: replay, level selection, the next level, and sharing.
namespace bc {
class Scene;
}

namespace brine {
void buildLevelWinScene(bc::Scene& scene);
}  // namespace brine
