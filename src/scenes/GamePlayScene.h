#pragma once
// The play scene "GamePlay": the angler on a jetty with the rod, the line, the sea and sky for
// the level, the cameras with their moves, the play widgets, the task-complete panel, the pause,
// line-break and time-up panels, the underwater view, the closing teaser and the tutorials.
#include <glm/glm.hpp>

namespace bc {
class Scene;
}

namespace brine {

void buildGamePlayScene(bc::Scene& scene);

// Where the scene puts things, for the models and tests that must agree with it.
namespace playfield {
// The holder stands right of the landing view's line of sight and the line end out to its left,
// so the rod reaches in from the side and the landed fish hangs clear of it.
inline constexpr glm::vec3 kRodHolder{550.0f, 28.6f, 332.2f};
inline constexpr glm::vec3 kLineEndStart{524.0f, 23.95f, 328.4f};
inline constexpr float kWaterLevel = 24.0f;
}  // namespace playfield

}  // namespace brine
