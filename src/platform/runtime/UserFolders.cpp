/*
 * Works out per-user paths as a chain of fallbacks: a helper returns an empty path when it has no
 * answer, and the caller then tries the next source, ending in a default under home(). No folder
 * is created or checked to exist.
 */
#include "platform/runtime/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace bc {
namespace {

std::filesystem::path home() {
  const char* h = std::getenv("HOME");
  return h && *h ? std::filesystem::path(h) : std::filesystem::temp_directory_path();
}

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  if (!v || v[0] != '/') return {};
  return v;
}

// user-dirs.dirs lines look like XDG_PICTURES_DIR="$HOME/Pictures".
std::filesystem::path fromUserDirsFile(const std::string& key) {
  std::filesystem::path config = fromEnvironment("XDG_CONFIG_HOME");
  if (config.empty()) config = home() / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  const std::string prefix = key + "=\"";
  while (std::getline(in, line)) {
    // The prefix itself ends with a quote, so the length check makes sure the closing quote is a
    // second one.
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    // substr(5) skips "$HOME": with HOME=/home/user, "$HOME/Pictures" gives /home/user/Pictures.
    if (value.rfind("$HOME", 0) == 0) return home().string() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  // Also reached when the file can't be opened, as getline then fails at once.
  return {};
}

}  // namespace

std::filesystem::path userStateFolder() {
  std::filesystem::path state = fromEnvironment("XDG_STATE_HOME");
  if (state.empty()) state = home() / ".local" / "state";
  return state / "brinecast";
}

std::filesystem::path userPicturesFolder() {
  if (auto p = fromEnvironment("XDG_PICTURES_DIR"); !p.empty()) return p;
  if (auto p = fromUserDirsFile("XDG_PICTURES_DIR"); !p.empty()) return p;
  return home() / "Pictures";
}

}  // namespace bc
