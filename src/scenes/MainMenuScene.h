#pragma once
namespace bc {
class Scene;
}
namespace brine {
// The main menu: play, store, leaderboard, settings with the music and sound switches, the
// rating panel, the store page and the quit panel.
void buildMainMenuScene(bc::Scene& scene);
}  // namespace brine
