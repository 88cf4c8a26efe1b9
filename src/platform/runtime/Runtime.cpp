/*
 * Runs the game from start to exit. init() takes the data folder's lock, opens logs, store,
 * engine, window or null renderer, and systems, and loads the first scene; run() then repeats
 * tick() until something ends the loop. Within a tick the engine fetches its input through
 * pollPlatform(), which feeds it queued events, the SDL queue, the script and the input driver in
 * that order. The destructor takes everything down in an order set by who holds pointers to whom.
 * The window's placement is followed every frame and stored at the end.
 */
#include "platform/runtime/Runtime.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiDraw.h"
#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/CrashReport.h"
#include "platform/runtime/GameWindow.h"
#include "platform/runtime/LogRotation.h"
#include "platform/runtime/UserFolders.h"
#include "platform/runtime/SdlInput.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"

namespace bc {
namespace {
// The Runtime constructed last. The crash report's callback has no object of its own and reaches
// the state hash through this.
Runtime* gRuntime = nullptr;

// Trailing separators are cut, but a path that is just "/" keeps its one character. SDL allocates
// the string, so it goes back through SDL_free. When SDL has no folder to offer, the result is
// relative to the working directory.
std::string defaultDataDir() {
  if (char* pref = SDL_GetPrefPath("Brinecast", "Brinecast")) {
    std::string dir(pref);
    SDL_free(pref);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
  }
  return "brinecast-data";
}

// What the audio falls to while the window is in the background.
constexpr float kBackgroundGain = 0.25f;

std::uint64_t hashForCrashReport() { return gRuntime ? gRuntime->stateHash() : 0; }

// Goes into file names, hence no colons in the time. It is exact to the second only, so two calls
// can give the same text.
std::string dateStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
  return text;
}

// %g drops the zeros that std::to_string would add: 3600 prints as "3600", not "3600.000000".
std::string formatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Carries on from the hash in `h`, so the order of the calls counts as much as their bytes. It
// reads raw memory: floats must match bit for bit, and a type with padding bytes would bring in
// stray values. The multiplication wraps round at 64 bits.
void hashBytes(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}
}  // namespace

Runtime::Runtime(Options options) : options_(std::move(options)) { gRuntime = this; }

// The placement is saved first, while window and store are both there. The engine shuts down while
// the systems it has plain pointers to still exist; render_ goes before ui_ and the window because
// it was given pointers into both. After a failed init() some members are still null, which the
// resets and checks allow for.
Runtime::~Runtime() {
  rememberPlacement();
  if (engine_) engine_->shutdown();
  ownedSystems_.clear();
  render_.reset();
  ui_.reset();
  engine_.reset();
  sdlInput_.reset();
  window_.reset();
  // Prefs holds a plain pointer to the store, so it must let go before the store is closed.
  Prefs::setBackend(nullptr);
  store_.reset();  // every write was committed already; this closes the database cleanly
  // Released only after the store is closed, so another copy cannot get hold of the folder while
  // the database is still in use.
  folderLock_.reset();
  // Only what this run started: a process that keeps SDL's video for itself (tests) keeps it.
  if (!options_.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  CrashReport::uninstall();
  Log::closeFile();
  Log::closeSessionFile();
  // A Runtime constructed later may have taken the place already; it must not be cleared then.
  if (gRuntime == this) gRuntime = nullptr;
}

Runtime* Runtime::current() { return gRuntime; }

// Rotation has to come before the new log is opened, or this run's file would be the one moved
// away. It also sets logFolder_, which init() hands to the crash reporter, so it must run before
// that.
void Runtime::openRunLog() {
  logFolder_ = options_.dataDir.empty() ? userStateFolder() : std::filesystem::path(options_.dataDir) / "logs";
  std::filesystem::path runLog = rotateRunLogs(logFolder_);
  const bool sessionOpen = Log::openSessionFile(runLog.string());
  if (!options_.logFile.empty() && !Log::openFile(options_.logFile))
    logLine("Log file " + options_.logFile + " cannot be written; logging to stderr only");
  logLine(buildLine());
  if (!sessionOpen) logLine("Run log " + runLog.string() + " cannot be written");
}

// Needs the window to be open and the seed chosen. Points and pixels differ on a high-density
// display: a window of 1280x720 points at double density has 2560x1440 pixels.
void Runtime::logRunHeader() {
  if (window_) {
    const glm::ivec2 points = window_->windowSize(), pixels = window_->drawableSize();
    logLine("GL renderer: " + window_->glRenderer());
    logLine("Window: " + std::to_string(points.x) + "x" + std::to_string(points.y) + " points, " + std::to_string(pixels.x) +
            "x" + std::to_string(pixels.y) + " pixels" + (window_->isFullscreen() ? ", fullscreen" : ""));
  } else {
    logLine("GL renderer: none (headless)");
    logLine("Window: none (headless), screen " + std::to_string(options_.width) + "x" + std::to_string(options_.height));
  }
  logLine("Seed: " + std::to_string(seed_));
}

// Returns false as soon as a needed part fails, with the reason in the log except when the
// installer refuses; what was built by then is left to the destructor.
bool Runtime::init(const Installer& install) {
  // Before anything touches the folder: a second copy must not rotate the first one's logs.
  dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
  std::string lockError;
  folderLock_ = DataFolderLock::acquire(dataDir_, lockError);
  if (!folderLock_) {
    const std::string message = "Brinecast is not started: " + lockError + ". Close the other copy first.";
    logLine(message);
    // SDL allows this simple box before SDL_Init, which has not run yet.
    if (!options_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Brinecast", message.c_str(), nullptr);
    return false;
  }
  openRunLog();
  // Dealt with before this run's crash reporting is set up in the same folder. The path is held
  // until the systems exist and the player can be told.
  std::optional<std::filesystem::path> earlierCrash = CrashReport::keepEarlierReport(logFolder_);
  CrashReport::install(logFolder_, hashForCrashReport);

  // Tests the flag and not the number, so a seed of 0 counts. Otherwise the clock's ticks serve,
  // and since the seed is logged the run can be repeated with --seed.
  seed_ = options_.seedGiven ? options_.seed
                             : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::seed(seed_);
  // Opened before the window, because openWindow() reads the remembered placement from it.
  store_ = KeyValueStore::open(dataDir_);
  Prefs::setBackend(store_.get());

  engine_ = std::make_unique<Engine>();
  engine_->screen().width = options_.width;
  engine_->screen().height = options_.height;

  Renderer* renderer = nullptr;
  if (options_.headless) {
    // No sound device either: OpenAL Soft's null driver keeps the audio semantics.
    setenv("ALSOFT_DRIVERS", "null", 0);
    nullRenderer_ = std::make_unique<NullRenderer>(/*countsDraws=*/false);
    renderer = nullRenderer_.get();
  } else {
    if (!openWindow()) return false;
    // The screen size asked for was in points; from here on the engine has the drawable's real
    // pixels.
    glm::ivec2 size = window_->drawableSize();
    engine_->screen().width = size.x;
    engine_->screen().height = size.y;
    engine_->screen().dpi = window_->dpi();
    renderer = &window_->renderer();
    sdlInput_ = std::make_unique<SdlInput>();
    SDL_StartTextInput();
  }
  logRunHeader();
  std::unique_ptr<AudioBackend> audio;
  if (!options_.headless) audio = OpenAlBackend::create();
  // Covers headless runs and a sound device that could not be opened, so AudioSystem is given a
  // backend either way.
  if (!audio) audio = std::make_unique<NullAudioBackend>();
  addOwnedSystem(std::make_unique<AudioSystem>(*engine_, std::move(audio)));
  addOwnedSystem(std::make_unique<PhysicsSystem>(*engine_));
  ui_ = std::make_unique<UiSystem>(*engine_);
  render_ = std::make_unique<RenderSystem>(*engine_, renderer, ui_.get());
  render_->setUiPainters(paintCanvases, [this](RenderFrame& frame, const Screen& screen) {
    paintGuiLabels(frame, screen);
    toast_.paint(frame, screen);
  });
  engine_->setInputSource([this](Input& in) { pollPlatform(in); });
  script_.screenshot = [this](const std::string& path) { return render_->requestScreenshot(path); };

  if (earlierCrash) {
    logLine("The last run crashed; its report is " + earlierCrash->string());
    toast_.show("The last run crashed. Its report is in " + earlierCrash->string(), 10.0f);
  }

  // Runs once the systems are there but before the scene list is read, so a scene it registers can
  // be the one to start in.
  if (install && !install(*this)) return false;

  if (!options_.scriptFile.empty()) {
    hasScript_ = true;
    if (!script_.loadFile(options_.scriptFile)) {
      logLine("Script error: " + script_.error());
      return false;
    }
  }
  // --scene wins over the first entry of the list; a name the engine does not know ends the start.
  std::string first = options_.startScene;
  if (first.empty() && !engine_->sceneList().empty()) first = engine_->sceneList().front();
  if (first.empty() || !engine_->hasScene(first)) {
    logLine("No scene to start in" + (first.empty() ? std::string() : ": " + first + " is not a known scene"));
    return false;
  }
  engine_->loadScene(first);
  // Set after the scene is loaded, so the first frame does not count the loading as game time.
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

// The engine gets a plain pointer and ownership stays here. The pointer must be handed over before
// the move, which leaves `system` null.
void Runtime::addOwnedSystem(std::unique_ptr<EngineSystem> system) {
  engine_->addSystem(system.get());
  ownedSystems_.push_back(std::move(system));
}

bool Runtime::openWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logLine(std::string("SDL could not start: ") + SDL_GetError() + " (try --headless)");
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Wayland neither tells a program where its window is nor lets it move it, so positions are not
  // read, set or stored there.
  positionAllowed_ = !(driver && std::strcmp(driver, "wayland") == 0);
  std::vector<DisplayArea> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({{r.x, r.y}, {r.w, r.h}});
  }
  std::optional<WindowPlacement> remembered;
  if (store_) remembered = loadWindowPlacement(*store_);
  // --size replaces the whole remembered placement: the position is dropped and the window is not
  // fullscreen.
  if (options_.sizeGiven) remembered = WindowPlacement{{options_.width, options_.height}, std::nullopt, false};
  if (remembered && !positionAllowed_) remembered->position.reset();
  placement_ = fitWindowPlacement(remembered, displays, {options_.width, options_.height});
  if (remembered && remembered->size != placement_.size)
    logLine("The remembered window size " + std::to_string(remembered->size.x) + "x" + std::to_string(remembered->size.y) +
            " does not fit the display; opening at " + std::to_string(placement_.size.x) + "x" +
            std::to_string(placement_.size.y));

  std::string error;
  if (windowFactory_) window_ = windowFactory_(placement_, error);
  else error = "this program was built without a window";
  if (!window_) {
    logLine("The window could not be opened: " + error + " (try --headless)");
    return false;
  }
  // Notes where the window manager put the window. A fullscreen window is left out, as its
  // position would be the display's.
  if (!placement_.position && positionAllowed_ && !placement_.fullscreen) placement_.position = window_->position();
  // The buffer must hold exactly four bytes a pixel, 16384 for a 64-pixel icon. The surface only
  // borrows these pixels, and SDL_SetWindowIcon makes its own copy, so it can be freed at once.
  if (iconSize_ > 0 && iconRgba_.size() == static_cast<std::size_t>(iconSize_) * static_cast<std::size_t>(iconSize_) * 4) {
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(iconRgba_.data(), iconSize_, iconSize_, 32, iconSize_ * 4,
                                                               SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(window_->sdlWindow(), icon);
      SDL_FreeSurface(icon);
    }
  }
  return true;
}

// A cap of 0 or less means none, and tick() then goes by the engine's target rate. Without a
// window only the cap is kept.
void Runtime::setFramePacing(bool vsync, int frameRateCap) {
  frameRateCap_ = std::max(0, frameRateCap);
  if (!window_) return;
  const bool set = window_->setVsync(vsync);
  if (!set && vsync) logLine("Vsync is not available; the frame rate is paced by the game");
  // Setting vsync can succeed when it is being turned off, so the renderer is told of a wait only
  // if it was also asked for.
  window_->renderer().swapWaitsForDisplay(set && vsync);
}

// Whether it is leaving must be read before the switch. placement_ still has the plain window's
// size and position, since trackPlacement() ignores fullscreen. Needs a window.
void Runtime::toggleFullscreen() {
  const bool leaving = window_->isFullscreen();
  window_->toggleFullscreen();
  if (!leaving) return;
  // Back to the window it was before, which not every window manager restores by itself.
  SDL_SetWindowSize(window_->sdlWindow(), placement_.size.x, placement_.size.y);
  if (placement_.position) SDL_SetWindowPosition(window_->sdlWindow(), placement_.position->x, placement_.position->y);
}

void Runtime::trackPlacement() {
  // Read every frame rather than from resize events, which SDL leaves out when the size came from
  // a call of its own. Only the plain window counts: fullscreen and maximised sizes are the display's.
  if (window_->isFullscreen() || (SDL_GetWindowFlags(window_->sdlWindow()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
    return;
  placement_.size = window_->windowSize();
  if (positionAllowed_) placement_.position = window_->position();
}

// Stores the fullscreen flag beside the plain window's size, so a later run can open fullscreen
// and still have a window to go back to.
void Runtime::rememberPlacement() {
  if (!window_ || !store_) return;
  placement_.fullscreen = window_->isFullscreen();
  saveWindowPlacement(*store_, placement_);
}

// gainBeforeFocusLoss_ holds the gain to restore, and a negative value means none is saved. A gain
// of 0.8 drops to 0.2 and comes back as 0.8. Losing focus and then being minimised sends two
// losses; the early return drops the second, so the lowered gain is never saved as the original.
void Runtime::focusChanged(bool focused, Input& input) {
  if (focused == input.hasFocus()) return;
  input.setFocus(focused);
  AudioSystem* audio = AudioSystem::current();
  if (!audio) return;
  AudioBackend& backend = audio->backend();
  if (!focused && gainBeforeFocusLoss_ < 0.0f) {
    gainBeforeFocusLoss_ = backend.listenerGain();
    backend.setListenerGain(gainBeforeFocusLoss_ * kBackgroundGain);
  } else if (focused && gainBeforeFocusLoss_ >= 0.0f) {
    backend.setListenerGain(gainBeforeFocusLoss_);
    gainBeforeFocusLoss_ = -1.0f;
  }
}

void Runtime::handleWindowEvent(const SDL_WindowEvent& e, Input& input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focusChanged(false, input); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focusChanged(true, input); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      focusChanged(false, input);
      break;
    // Being visible again does not bring the focus back; that waits for its own event.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED: minimised_ = false; break;
    default: break;
  }
}

// The first press of F11 or F12 is used up here and does not reach SdlInput. Mouse positions are
// scaled in place, which is why the event is not const.
void Runtime::handleEvent(SDL_Event& e, Input& input, float scale, int drawableHeight) {
  if (e.type == SDL_QUIT) {
    quit(0);
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    handleWindowEvent(e.window, input);
    return;
  }
  if (e.type == SDL_KEYDOWN && !e.key.repeat && window_) {
    if (e.key.keysym.sym == SDLK_F11) {
      toggleFullscreen();
      return;
    }
    if (e.key.keysym.sym == SDLK_F12) {
      saveScreenshot();
      return;
    }
  }
  if (!sdlInput_) return;  // headless: only window events are taken from pushed events
  // Mouse positions come in window points; the engine works in drawable pixels.
  if (scale != 1.0f) {
    // At a scale of 2 a click at (100, 50) becomes (200, 100).
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
      e.button.x = static_cast<int>(e.button.x * scale);
      e.button.y = static_cast<int>(e.button.y * scale);
    } else if (e.type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(e.motion.x * scale);
      e.motion.y = static_cast<int>(e.motion.y * scale);
    }
  }
  sdlInput_->handle(e, input, drawableHeight);
}

// Queued events go first, as they were taken from SDL's queue earlier than those still in it. The
// scale is pixels over points, 2560 / 1280 = 2, and stays 1 when the window has no width. The
// script and the input driver come last and so act on top of the real input.
void Runtime::pollPlatform(Input& input) {
  float scale = 1.0f;
  int drawableHeight = engine_->screen().height;
  if (window_) {
    glm::ivec2 win = window_->windowSize();
    glm::ivec2 px = window_->drawableSize();
    scale = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    drawableHeight = px.y;
  }
  // By index: handling an event may not add one, and the list keeps its storage between frames.
  for (std::size_t i = 0; i < pendingEvents_.size(); ++i) handleEvent(pendingEvents_[i], input, scale, drawableHeight);
  pendingEvents_.clear();
  if (window_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, input, scale, drawableHeight);
    sdlInput_->pollSensors(input);
    trackPlacement();
    // High-DPI: the engine and the renderer work at the drawable's real pixel size.
    glm::ivec2 px = window_->drawableSize();
    // Measured again after the events, since one of them may have resized the window or switched
    // fullscreen.
    engine_->screen().width = px.x;
    engine_->screen().height = px.y;
  }
  if (hasScript_ && !script_.finished()) script_.step(*engine_, input);
  if (inputDriver_) inputDriver_(input);
}

void Runtime::saveScreenshot() {
  std::filesystem::path folder = userPicturesFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path file = folder / ("Brinecast " + dateStamp() + ".png");
  // A second shot within the same second gets " 2" before the extension, a third " 3", so no
  // earlier picture is overwritten.
  for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / ("Brinecast " + dateStamp() + " " + std::to_string(n) + ".png");
  // The request alone does not prove a file was written; the path waits for checkScreenshot(),
  // which tick() calls after the swap.
  if (render_->requestScreenshot(file.string())) pendingShot_ = file.string();
  else toast_.show("The screenshot could not be taken");
}

// Goes by whether the file is there. An error while looking counts as not saved.
void Runtime::checkScreenshot() {
  if (pendingShot_.empty()) return;
  std::error_code ec;
  if (std::filesystem::is_regular_file(pendingShot_, ec)) toast_.show("Screenshot saved: " + pendingShot_);
  else toast_.show("The screenshot could not be saved to " + pendingShot_);
  pendingShot_.clear();
}

void Runtime::waitWhileMinimised() {
  // Nothing is drawn and the game is paused: sleep until the window system has news.
  SDL_Event e;
  // Wakes after 250 ms even without news, so run() can go on checking its time limit.
  if (SDL_WaitEventTimeout(&e, 250)) {
    // No tick runs while minimised, so the events that end this state, and quitting, must be
    // spotted here. The event has already left SDL's queue and is kept for the next
    // pollPlatform(), which does the rest, such as the focus.
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                                      e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
      minimised_ = false;
    if (e.type == SDL_QUIT) quit(0);
    pendingEvents_.push_back(e);
  }
  lastCounter_ = SDL_GetPerformanceCounter();  // the time asleep is not game time
}

// A fixed step wins over everything, then headless runs get 1/60 s. Real time is held to 0.25 s,
// so a stall of two seconds moves the game on by a quarter of one.
float Runtime::nextFrameTime() {
  if (options_.fixedDt > 0.0f) return options_.fixedDt;
  if (options_.headless) return 1.0f / 60.0f;
  std::uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return static_cast<float>(std::clamp(dt, 0.0, 0.25));
}

// `work` is taken after the swap and before the pacing sleep, so the renderer and the frame timing
// see what the frame cost and not how long it idled. The CPU time is read only when the timing is
// on.
void Runtime::tick() {
  std::uint64_t frameStart = SDL_GetPerformanceCounter();
  const double cpuStart = frameTimes_.enabled() ? processCpuSeconds() : 0.0;
  engine_->tick(nextFrameTime());
  ++framesRun_;
  CrashReport::setFrame(engine_->clock().frameCount);
  // The crash report's label is rewritten only when the active scene's pointer has changed.
  if (const Scene* scene = engine_->activeScene(); scene != runningScene_) {
    runningScene_ = scene;
    CrashReport::setRunning(scene ? "scene " + scene->name() : std::string("no scene"));
  }
  toast_.advance(engine_->clock().unscaledDeltaTime);
  if (window_) window_->swap();
  const double work =
      static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
  if (window_) window_->renderer().frameShown(work);
  if (frameTimes_.enabled()) frameTimes_.frameDone(work, processCpuSeconds() - cpuStart);
  if (window_) {
    checkScreenshot();
    // Pace to the cap, or the game's frame-rate target, when the swap did not (no vsync).
    int fps = frameRateCap_ > 0 ? frameRateCap_ : engine_->clock().targetFrameRate;
    if (fps > 0) {
      double budget = 1.0 / fps;
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
      // SDL_Delay takes whole milliseconds and the fraction is cut: at 60 frames a second the
      // budget is 16.67 ms, so after 10 ms of work it sleeps 6. With a millisecond or less to
      // spare it does not sleep.
      if (spent < budget - 0.001) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
}

// Only leaves a note: the current tick runs to its end, and run() sees the flag before the next
// one.
void Runtime::quit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

int Runtime::run() {
  bool headlessUntilScriptEnds = options_.headless && options_.frames < 0 && hasScript_ && !inputDriver_;
  const bool drivesItself = hasScript_ || inputDriver_;
  long headlessLimit = options_.frames >= 0 ? options_.frames : (drivesItself ? -1 : 600);
  if (options_.headless && options_.frames < 0 && !drivesItself)
    logLine("Headless run without --frames or --script: stopping after 600 frames");
  const double maxSeconds = effectiveMaxSeconds(options_);
  const auto started = std::chrono::steady_clock::now();
  while (!quit_) {
    // Real time, not game time, and tested before a frame starts, so the frame in progress is
    // finished first.
    if (maxSeconds > 0.0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >= maxSeconds) {
      logLine("Run stopped: it reached --max-seconds " + formatSeconds(maxSeconds) + " of real time after " +
              std::to_string(framesRun_) + " frames");
      exitCode_ = kOutOfTimeExit;
      break;
    }
    if (headlessLimit >= 0 && framesRun_ >= headlessLimit) break;
    if (!options_.headless && options_.frames >= 0 && framesRun_ >= options_.frames) break;
    if (window_ && minimised_) {
      waitWhileMinimised();
      continue;
    }
    tick();
    if (script_.failed()) {
      std::fprintf(stderr, "Script stopped: %s\n", script_.error().c_str());
      exitCode_ = 1;
      break;
    }
    if (script_.quitRequested()) break;
    if (headlessUntilScriptEnds && script_.finished()) break;
  }
  if (!options_.screenshotFile.empty()) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    // Serves as a test of whether there is a drawn picture at all; the pixels it returns are not
    // used. The extra tick also moves the game on one step and is part of the frame count logged
    // below.
    if (render_->readLastFrame(w, h, rgb)) {
      render_->requestScreenshot(options_.screenshotFile);
      tick();  // draws one more frame and writes it
    } else {
      logLine("Screenshot " + options_.screenshotFile + " not written: nothing is drawn in a headless run");
    }
  }
  frameTimes_.report();
  logLine("Ran " + std::to_string(framesRun_) + " frames");
  return exitCode_;
}

// Goes through the objects and then the stored values, in the order they are handed over, so the
// same state in another order gives another hash. Objects marked lookOnly() are left out, and
// transforms are the local ones.
std::uint64_t Runtime::stateHash() const {
  std::uint64_t h = 1469598103934665603ull;
  if (!engine_) return h;  // a crash report asks before the engine exists, too
  engine_->forEachObject([&](GameObject& o) {
    if (o.lookOnly()) return;
    hashBytes(h, o.name().data(), o.name().size());
    glm::vec3 p = o.transform().localPosition();
    glm::quat q = o.transform().localRotation();
    glm::vec3 s = o.transform().localScale();
    bool active = o.activeSelf();
    hashBytes(h, &p, sizeof p);
    hashBytes(h, &q, sizeof q);
    hashBytes(h, &s, sizeof s);
    hashBytes(h, &active, sizeof active);
  });
  if (store_)
    for (const auto& [k, v] : store_->dump()) {
      // Values under these keys may differ between two runs without changing the hash.
      if (std::find(unhashedKeys_.begin(), unhashedKeys_.end(), k) != unhashedKeys_.end()) continue;
      hashBytes(h, k.data(), k.size());
      hashBytes(h, v.data(), v.size());
    }
  return h;
}

}  // namespace bc
