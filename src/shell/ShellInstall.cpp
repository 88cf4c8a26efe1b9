#include "shell/ShellInstall.h"

#include "shell/GameServices.h"
#include "shell/LeaderboardManager.h"

namespace brine {

void installShell(bc::Runtime& runtime, const std::filesystem::path& contentFolder) {
  LeaderboardManager::isloggedin = false;  // each launch signs in anew
  installServices(runtime, contentFolder);
}

}  // namespace brine
