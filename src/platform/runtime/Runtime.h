#pragma once
// One run of the game: the engine with its systems, the store, the window or the headless
// stand-ins, the script player, and the frame loop. main() and the scenario tests drive the game
// through the same Runtime.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/runtime/FrameTimes.h"
#include "platform/runtime/Options.h"
#include "platform/runtime/ScriptPlayer.h"
#include "platform/runtime/Toast.h"
#include "platform/runtime/WindowPlacement.h"

namespace bc {

class DataFolderLock;
class GameWindow;
class KeyValueStore;
class NullRenderer;
class RenderSystem;
class Renderer;
class SdlInput;
class UiSystem;

class Runtime {
 public:
  explicit Runtime(Options options);
  // How a window is opened (main() passes the GLES one); without it only headless runs work.
  void setWindowFactory(std::unique_ptr<GameWindow> (*factory)(const WindowPlacement&, std::string&)) {
    windowFactory_ = factory;
  }
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* current();

  // Opens the log, the store, the window (unless headless), then lets `install` register the
  // game's scenes and content. False when the run cannot start (the reason is logged).
  using Installer = std::function<bool(Runtime&)>;
  bool init(const Installer& install);
  // Runs frames until quit, the frame limit, the end of a headless script, a script failure or
  // the run's real-time limit (--max-seconds).
  // Returns the process exit code.
  int run();
  // One frame (tests).
  void tick();
  void quit(int exitCode = 0);
  bool quitRequested() const { return quit_; }

  Engine& engine() { return *engine_; }
  UiSystem& ui() { return *ui_; }
  RenderSystem& render() { return *render_; }
  ScriptPlayer& script() { return script_; }
  const Options& options() const { return options_; }
  const std::string& dataDir() const { return dataDir_; }
  KeyValueStore* store() { return store_.get(); }
  bool headless() const { return options_.headless; }
  GameWindow* window() { return window_.get(); }
  SdlInput* sdlInput() { return sdlInput_.get(); }  // null headless
  long framesRun() const { return framesRun_; }
  // Where this run's log and any crash report go: the data folder's logs/ when --data-dir was
  // given, else the XDG state folder.
  const std::filesystem::path& logFolder() const { return logFolder_; }
  Toast& toast() { return toast_; }

  // The window's icon (RGBA8 rows, `size` square); set before init.
  void setWindowIcon(int size, std::vector<std::uint8_t> rgba) {
    iconSize_ = size;
    iconRgba_ = std::move(rgba);
  }
  // Vsync and the frame-rate cap (0: the game's own target) from the settings.
  void setFramePacing(bool vsync, int frameRateCap);
  // Queues a platform event as if the window had sent it; it goes through the same handling in
  // the next frame's input step (headless runs too), which is how tests switch focus away.
  void pushEvent(const SDL_Event& event) { pendingEvents_.push_back(event); }
  bool minimised() const { return minimised_; }

  // Input that plays by itself (the road bot): called every frame at the input step, after the
  // script. A headless run with a driver and no frame limit runs until something quits it.
  using InputDriver = std::function<void(Input&)>;
  void setInputDriver(InputDriver driver) { inputDriver_ = std::move(driver); }

  // Systems the game's platform layer adds (audio, physics); ticked in the engine's frame.
  void addOwnedSystem(std::unique_ptr<EngineSystem> system);

  // Hash of every object's name and transform (look-only ones left out) and of every stored
  // value: equal for two runs of the same script, frame time and seed.
  std::uint64_t stateHash() const;
  // A stored value that records the wall clock differs between any two runs: the state hash
  // leaves it out.
  void leaveOutOfStateHash(std::string storeKey) { unhashedKeys_.push_back(std::move(storeKey)); }

 private:
  void pollPlatform(Input& input);
  void handleEvent(SDL_Event& event, Input& input, float pointScale, int drawableHeight);
  void handleWindowEvent(const SDL_WindowEvent& event, Input& input);
  void focusChanged(bool focused, Input& input);
  void waitWhileMinimised();
  void saveScreenshot();
  void checkScreenshot();
  void toggleFullscreen();
  void trackPlacement();
  void rememberPlacement();
  bool openWindow();
  void openRunLog();
  void logRunHeader();
  float nextFrameTime();

  Options options_;
  std::string dataDir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<DataFolderLock> folderLock_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<NullRenderer> nullRenderer_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<SdlInput> sdlInput_;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  ScriptPlayer script_;
  InputDriver inputDriver_;
  FrameTimes frameTimes_;
  bool hasScript_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
  long framesRun_ = 0;
  std::uint64_t seed_ = 0;
  std::uint64_t lastCounter_ = 0;
  std::unique_ptr<GameWindow> (*windowFactory_)(const WindowPlacement&, std::string&) = nullptr;
  std::filesystem::path logFolder_;
  Toast toast_;
  std::vector<SDL_Event> pendingEvents_;
  WindowPlacement placement_;    // the windowed size and place, kept while fullscreen
  bool positionAllowed_ = true;  // some platforms (Wayland) place windows themselves
  bool minimised_ = false;
  float gainBeforeFocusLoss_ = -1.0f;  // < 0: the audio is not lowered
  int frameRateCap_ = 0;
  int iconSize_ = 0;
  std::vector<std::uint8_t> iconRgba_;
  std::string pendingShot_;      // an F12 screenshot asked for, written by the next drawn frame
  const void* runningScene_ = nullptr;
  std::vector<std::string> unhashedKeys_;  // store keys the state hash leaves out
};

}  // namespace bc
