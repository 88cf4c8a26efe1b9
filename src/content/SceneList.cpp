#include "content/SceneList.h"

#include "content/scenes/DemoScene.h"
#include "platform/core/Engine.h"

namespace brine {

void registerGameScenes(bc::Engine& engine) {
  // Scene list, in order. Each scene's builder lives in content/scenes/.
  engine.registerScene("Demo", buildDemoScene);

  // Demo scenes: loadable with --scene NAME, not in the list.
}

}  // namespace brine
