/*
 * Gives the engine a name and a builder function for each scene, without building any of them
 * here. The listed scenes and the demos go through separate calls, so a new scene's place depends
 * on which call it uses and, in the list, on its position.
 */
#include "scenes/SceneList.h"

#include "scenes/DemoScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LineDemoScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/LevelWinScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ObjectiveScene.h"
#include "scenes/ShopScene.h"
#include "scenes/SplashScene.h"
#include "scenes/SeaDemoScene.h"
#include "platform/core/Engine.h"

namespace brine {

void registerGameScenes(bc::Engine& engine) {
  // Scene list, in order. Each scene's builder lives in scenes/.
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
  engine.registerExtraScene("sea-demo", buildSeaDemoScene);
  // Shares its whole setup with "sea-demo"; the two builders differ only in the ocean they ask
  // for.
  engine.registerExtraScene("sea-demo-calm", buildCalmSeaDemoScene);
}

}  // namespace brine
