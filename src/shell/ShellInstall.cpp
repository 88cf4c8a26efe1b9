/*
 * Resets the sign-in flag at launch, installs the services, then applies what depends on them to
 * the runtime and window.
 */
#include "shell/ShellInstall.h"

#include "data/Utility.h"
#include "platform/runtime/GameWindow.h"
#include "platform/runtime/Runtime.h"
#include "shell/GameServices.h"
#include "shell/LeaderboardManager.h"

namespace brine {

void installShell(bc::Runtime& runtime, const std::filesystem::path& contentFolder) {
  LeaderboardManager::isloggedin = false;  // each launch signs in anew
  installServices(runtime, contentFolder);
  runtime.leaveOutOfStateHash(std::string(Utility::SYS_STRING));  // the first visit's wall-clock moment
  // Reads services(), so it comes after installServices; a run without a window skips it.
  if (bc::GameWindow* window = runtime.window()) window->renderer().allowLowerResolution(services().settings.dynamicResolution);
}

}  // namespace brine
