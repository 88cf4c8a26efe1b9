#include "play/SceneLoads.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/SceneManagement.h"

namespace brine {
namespace {
bool known(std::string_view name) {
  bc::Engine* engine = bc::Engine::current();
  if (engine && engine->hasScene(name)) return true;
  bc::logLine("Scene " + std::string(name) + " is not available in this build; staying in the current scene");
  return false;
}


// Every way out of the play scene leaves its slow motion or time-up freeze behind first: the
// fade waits game time, and the next scene must not start frozen.
void restoreTimeScale() { bc::Time::setTimeScale(1.0f); }
}  // namespace

bool loadSceneFaded(std::string_view name) {
  if (!known(name)) return false;
  restoreTimeScale();
  if (SceneManagement* loader = SceneManagement::instance.get()) {
    loader->LoadScene(std::string(name));
  } else {
    bc::logLine("No scene loader: loading " + std::string(name) + " directly");
    bc::SceneManager::loadScene(name);
  }
  return true;
}

bool loadSceneDirect(std::string_view name) {
  if (!known(name)) return false;
  restoreTimeScale();
  bc::SceneManager::loadScene(name);
  return true;
}

bool loadSceneAdditive(std::string_view name) {
  if (!known(name)) return false;
  bc::SceneManager::loadScene(name, bc::LoadSceneMode::Additive);
  return true;
}

}  // namespace brine
