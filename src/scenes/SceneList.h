#pragma once
// The game's scenes in the order of the scene list ("Splash" first, "MainMenu" second), and the
// demo scenes that are loadable by name (--scene) but not part of the list.
namespace bc {
class Engine;
}

namespace brine {
void registerGameScenes(bc::Engine& engine);
}  // namespace brine
