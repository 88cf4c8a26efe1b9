/*
 * Hands the engine a name and a builder function for each scene, in two groups: the game's own
 * ordered list and the extra demos outside it.
 */
#include "content/SceneList.h"

#include "content/scenes/DemoScene.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/LineDemoScene.h"
#include "content/scenes/LevelSelectionScene.h"
#include "content/scenes/LevelWinScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ObjectiveScene.h"
#include "content/scenes/ShopScene.h"
#include "content/scenes/SplashScene.h"
#include "content/world/SeaDemoScene.h"
#include "platform/core/Engine.h"

namespace brine {

// The builders are passed as functions and not called here. Keep the order of the first group when
// adding to it, and register a scene meant only for trying things out with registerExtraScene.
void registerGameScenes(bc::Engine& engine) {
  // Scene list, in order. Each scene's builder lives in content/scenes/.
  engine.registerScene("Splash", buildSplashScene);
  engine.registerScene("MainMenu", buildMainMenuScene);
  engine.registerScene("LevelSelection", buildLevelSelectionScene);
  engine.registerScene("Objective", buildObjectiveScene);
  engine.registerScene("Shop", buildShopScene);
  engine.registerScene("GamePlay", buildGamePlayScene);
  engine.registerScene("LevelWin", buildLevelWinScene);

  // Demo scenes: loadable with --scene NAME, not in the list.
  engine.registerExtraScene("line-demo", buildLineDemoScene);
  engine.registerExtraScene("Demo", buildDemoScene);
  // The two sea demos have separate builders, so each can be loaded under its own name.
  engine.registerExtraScene("sea-demo", buildSeaDemoScene);
  engine.registerExtraScene("sea-demo-calm", buildCalmSeaDemoScene);
}

}  // namespace brine
