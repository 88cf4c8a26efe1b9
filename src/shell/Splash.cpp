#include "shell/Splash.h"

#include "platform/core/Engine.h"
#include "shell/LeaderboardManager.h"

namespace brine {

void Splash::start() {
  LeaderboardManager::Initialize();
  LeaderboardManager::Authenticate();
  bc::Time::setTargetFrameRate(kFrameRate);
  startRoutine(StartMenu(), "StartMenu");
}

bc::Routine Splash::StartMenu() {
  co_await bc::waitSeconds(kSeconds);
  // By position: the main menu is always second in the scene list. Straight through the engine,
  // so no overlay covers it.
  bc::SceneManager::loadScene(1);
}

}  // namespace brine
