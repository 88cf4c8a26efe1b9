#pragma once
namespace bc {
class Scene;
}
namespace brine {
// The line behaviours on their own: a line hanging from a swinging rod tip to an end that
// wanders between waypoints, a weight on a spring under the tip, and a solid wire sagging
// between two posts. Loaded with --scene line-demo.
void buildLineDemoScene(bc::Scene& scene);
}  // namespace brine
