#pragma once
// Level selection: the strip of the twenty level buttons, the point total, Continue, Back and
// the leaderboard button.
namespace bc {
class Scene;
}

namespace brine {
void buildLevelSelectionScene(bc::Scene& scene);
}  // namespace brine
