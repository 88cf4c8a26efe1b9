#pragma once
// The objective screen: the current level's tasks, time and rod, the bait each task needs, and
// the buttons to buy, change rod, visit the store, go back or continue into play.
namespace bc {
class Scene;
}

namespace brine {
void buildObjectiveScene(bc::Scene& scene);
}  // namespace brine
