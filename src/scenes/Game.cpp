#include "scenes/Game.h"

#include <filesystem>
#include <vector>

#include "content/sounds/SoundBank.h"
#include "data/GameActions.h"
#include "data/PlayOptions.h"
#include "scenes/SceneList.h"
#include "scenes/WorldContent.h"
#include "content/models/Models.h"
#include "content/pictures/ProgressPictures.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/runtime/Runtime.h"
#include "play/PlayInstall.h"
#include "shell/ShellInstall.h"

namespace brine {
namespace {
GameTable& table() {
  static GameTable t;
  return t;
}

// Where `cmake --install` puts the content, seen from the binary's folder (bin/ to
// share/brinecast/content under the same prefix, whatever the prefix is).
#ifndef BC_INSTALLED_CONTENT
#define BC_INSTALLED_CONTENT "../share/brinecast/content"
#endif

// The content folder: beside the binary, then where an installed game keeps it under the same
// prefix, else the source tree's (a build that was not installed).
std::filesystem::path contentFolder() {
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    candidates.push_back(exe.parent_path() / "content");
    candidates.push_back((exe.parent_path() / BC_INSTALLED_CONTENT).lexically_normal());
  }
  candidates.push_back(sourceContentFolder());
  if (auto found = findContentFolder(candidates)) return *found;
  return sourceContentFolder();
}
}  // namespace

const GameTable& gameTable() { return table(); }
void setGameTable(GameTable t) { table() = std::move(t); }

bool installGame(bc::Runtime& runtime) {
  // The sounds are read from the cache or made on workers while everything else starts; audio
  // that is not heard (headless, no device) needs only their lengths.
  if (bc::AudioSystem* audio = bc::AudioSystem::current(); audio && !audio->backend().isHeard()) SoundBank::useLengthsOnly();
  else SoundBank::start();
  std::filesystem::path folder = contentFolder();
  bc::logLine("Content: " + folder.string());
  auto loaded = loadGameTable(folder);
  if (!loaded.ok()) {
    bc::logLine("The game cannot start: " + loaded.error());
    return false;
  }
  setGameTable(loaded.value());
  bc::Resources::setContentFolder((folder / "overrides").string());
  installShell(runtime, folder);
  PlayOptions::reload();  // the player's text size holds from the first screen
  pictures::registerProgressPictures();
  models::registerModels();
  installPlay(runtime);
  runtime.ui().focus().extraBack = [] { return actions::pressed(Action::Back); };
  registerGameScenes(runtime.engine());
  // Last, so the world's sea and boat replace any stand-ins registered before.
  registerWorldContent(runtime);
  return true;
}

}  // namespace brine
