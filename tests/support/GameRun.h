#pragma once
// Runs the real game headless, as the brinecast binary does, with a fixed frame time and seed and
// a real store in a fresh temporary folder. Scenario tests drive it with script text.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "scenes/Game.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace brine::testing {

inline std::string freshDataDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("brinecast-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// A fresh temporary folder, removed with everything in it when its owner goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) : path_(freshDataDir(tag)) {}
  TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TempFolder& operator=(TempFolder&&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct GameRun {
  // First, so that it goes last: the runtime closes the store before its folder is removed.
  std::optional<TempFolder> ownFolder;
  bc::Options options;
  std::unique_ptr<bc::Runtime> runtime;
  int exitCode = -1;

  // A run on `dataDir`, or on a fresh folder of its own (removed with the run) when empty.
  explicit GameRun(std::string dataDir = {}, const std::string& tag = "run") {
    if (dataDir.empty()) dataDir = ownFolder.emplace(tag).path();
    options.headless = true;
    options.fixedDt = 1.0f / 60.0f;
    options.seed = 7;
    options.seedGiven = true;
    options.dataDir = std::move(dataDir);
    bc::Log::setEcho(false);
  }

  // Starts the game with `scriptText` (may be empty) and runs it to its end. Returns the exit code.
  int play(const std::string& scriptText, long frames = -1, const std::string& startScene = {}) {
    if (!scriptText.empty()) {
      std::string file = options.dataDir + "/script.txt";
      std::FILE* f = std::fopen(file.c_str(), "w");
      std::fputs(scriptText.c_str(), f);
      std::fclose(f);
      options.scriptFile = file;
    }
    options.frames = frames;
    options.startScene = startScene;
    runtime = std::make_unique<bc::Runtime>(options);
    if (!runtime->init(brine::installGame)) return exitCode = 2;
    return exitCode = runtime->run();
  }

  // Stops the run, closing the store (as quitting the game does).
  void close() { runtime.reset(); }
};

}  // namespace brine::testing
