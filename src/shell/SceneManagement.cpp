/*
 * Changes scenes behind a covering image. LoadScene starts a routine that covers the screen, waits
 * two seconds and loads; the engine's scene-loaded callback then starts a second routine that
 * uncovers it. The object survives scene changes, so it is there for both halves.
 */
#include "shell/SceneManagement.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brine {

void SceneManagement::awake() {
  // A second copy destroys itself and returns before registering, so it never handles a load.
  if (instance && instance.get() != this) {
    bc::destroy(&gameObject());
    return;
  }
  instance = this;
  bc::dontDestroyOnLoad(&gameObject());
  // The callback checks this flag, so loads are ignored once onDisable has cleared it.
  listening_ = true;
  if (bc::Engine* engine = bc::Engine::current())
    engine->onSceneLoaded(this, [this](bc::Scene& scene, bc::LoadSceneMode mode) {
      if (listening_) OnOpenScene(scene, mode);
    });
}

void SceneManagement::onDisable() { listening_ = false; }

void SceneManagement::LoadScene(const std::string& sceneName) { startRoutine(StartLoadScene(sceneName)); }

// The name is taken by value because the routine uses it after the wait, when the caller's string
// may be gone.
bc::Routine SceneManagement::StartLoadScene(std::string sceneName) {
  bc::Engine* engine = bc::Engine::current();
  // An unknown name would leave the screen covered for good; refuse it before covering.
  if (!engine || !engine->hasScene(sceneName)) {
    bc::logLine("SceneManagement: scene " + sceneName + " is not registered; staying here");
    co_return;
  }
  bc::Scene* active = engine->activeScene();
  lastState = active ? active->name() : std::string();
  showOverlay(true);
  co_await bc::waitSeconds(2.0f);
  bc::SceneManager::loadScene(sceneName);
}

void SceneManagement::OnOpenScene(bc::Scene& scene, bc::LoadSceneMode mode) {
  // Scripts and bug reports wait on this line.
  bc::logLine("Scene loaded: " + scene.name() + (mode == bc::LoadSceneMode::Additive ? " (added)" : ""));
  // An added scene leaves the cover as it is.
  if (mode == bc::LoadSceneMode::Single) startRoutine(LoadedScene());
}

bc::Routine SceneManagement::LoadedScene() {
  co_await bc::waitSeconds(0.0f);
  showOverlay(false);
}

bool SceneManagement::isCovering() const { return fadeImage && fadeImage->gameObject().activeSelf(); }

void SceneManagement::showOverlay(bool shown) {
  if (fadeImage) fadeImage->gameObject().setActive(shown);
}

}  // namespace brine
