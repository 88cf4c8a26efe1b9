#pragma once
// Scene changes asked for by the play scene and the screens around it. A scene that is not
// registered (its screen not built yet) is reported in one log line and the current scene stays.
// A single-mode load puts the time scale back to 1 first, so no way out starts frozen.
#include <string_view>

namespace brine {

// Through the scene loader (fade overlay, two seconds of game time). Without a loader the scene
// is loaded directly. False when the scene is unknown.
bool loadSceneFaded(std::string_view name);
// Directly through the engine, in single mode, without the overlay.
bool loadSceneDirect(std::string_view name);
// Added on top of the current scenes, without the overlay.
bool loadSceneAdditive(std::string_view name);

}  // namespace brine
