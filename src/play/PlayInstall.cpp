/*
 * Registers two things on a runtime: a script verb that hands the pointer to an AutoReel, and a
 * scene-loaded listener that jumps into a chosen level. Both work through callbacks that run long
 * after installPlay has returned, so what they need is captured by value or shared ownership,
 * except the script player, which is held by reference.
 */
#include "play/PlayInstall.h"

#include <memory>
#include <string>

#include "data/LevelController.h"
#include "data/Utility.h"
#include "play/AutoReel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace brine {
namespace {

void addAutoReel(bc::Runtime& runtime) {
  auto reel = std::make_shared<AutoReel>();
  bc::ScriptPlayer& script = runtime.script();
  // The verb and the controller share one AutoReel, so its state carries over from one "on" to the
  // next. A missing or different argument falls through to the message at the end.
  script.addVerb("autoreel", [reel, &script](const bc::ScriptCommand& c) -> std::string {
    const std::string mode = c.args.empty() ? std::string() : c.args[0];
    if (mode == "on") {
      script.setController("autoreel", [reel](bc::ScriptPointer& pointer) { reel->step(pointer); });
      bc::logLine("Autoreel on");
      return {};
    }
    if (mode == "off") {
      script.clearController("autoreel");
      // Letting go comes after the controller is cleared, so no later step can take hold again.
      if (bc::ScriptPointer* pointer = script.pointer()) reel->letGo(*pointer);
      bc::logLine("Autoreel off");
      return {};
    }
    return "needs on or off";
  });
}

// --level N: once the start-up singletons exist (the first scene has loaded them), level N
// becomes current and the play scene opens at once.
void addDevelopmentStart(bc::Runtime& runtime) {
  const int level = runtime.options().startLevel;
  if (level <= 0) return;
  bc::Engine& engine = runtime.engine();
  bc::GameObject* owner = bc::GameObject::create("DevelopmentStart", engine.persistentScene());
  bc::dontDestroyOnLoad(owner);
  bc::Ref<bc::GameObject> ownerRef = owner;
  engine.onSceneLoaded(owner, [level, ownerRef](bc::Scene& scene, bc::LoadSceneMode) {
    // The listener runs on scene loads until it succeeds or gives up; a marked owner means it
    // already has.
    if (!ownerRef || ownerRef->isMarkedForDestroy()) return;
    LevelController* lc = LevelController::instance.get();
    if (!lc) {
      bc::logLine("--level " + std::to_string(level) + ": no level controller after loading " + scene.name() + "; waiting");
      return;
    }
    // Marked before the play scene is requested, so that scene's own load cannot start the level
    // again.
    bc::destroy(ownerRef.get());
    bc::Engine* e = bc::Engine::current();
    if (!e || !e->hasScene(Utility::GAME_PLAY)) {
      bc::logLine("--level " + std::to_string(level) + ": the play scene is not available");
      return;
    }
    lc->LevelButtonClicked(level);
    bc::logLine("Development start: level " + std::to_string(level));
    e->loadScene(Utility::GAME_PLAY);
  });
}
}  // namespace

void installPlay(bc::Runtime& runtime) {
  addAutoReel(runtime);
  addDevelopmentStart(runtime);
}

}  // namespace brine
