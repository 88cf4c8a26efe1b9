#include "platform/runtime/Runtime.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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
#include "platform/runtime/GameWindow.h"
#include "platform/runtime/SdlInput.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"

namespace bc {
namespace {
Runtime* gRuntime = nullptr;

std::string defaultDataDir() {
  if (char* pref = SDL_GetPrefPath("Brinecast", "Brinecast")) {
    std::string dir(pref);
    SDL_free(pref);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
  }
  return "brinecast-data";
}

void hashBytes(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}
}  // namespace

Runtime::Runtime(Options options) : options_(std::move(options)) { gRuntime = this; }

Runtime::~Runtime() {
  if (engine_) engine_->shutdown();
  ownedSystems_.clear();
  render_.reset();
  ui_.reset();
  engine_.reset();
  sdlInput_.reset();
  window_.reset();
  Prefs::setBackend(nullptr);
  store_.reset();  // every write was committed already; this closes the database cleanly
  if (!options_.headless) SDL_Quit();
  Log::closeFile();
  if (gRuntime == this) gRuntime = nullptr;
}

Runtime* Runtime::current() { return gRuntime; }

bool Runtime::init(const Installer& install) {
  if (!options_.logFile.empty() && !Log::openFile(options_.logFile))
    logLine("Log file " + options_.logFile + " cannot be written; logging to stderr only");

  Random::seed(options_.seedGiven ? options_.seed
                                  : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      logLine(std::string("SDL could not start: ") + SDL_GetError() + " (try --headless)");
      return false;
    }
    std::string error;
    if (windowFactory_) window_ = windowFactory_(options_.width, options_.height, error);
    else error = "this program was built without a window";
    if (!window_) {
      logLine("The window could not be opened: " + error + " (try --headless)");
      return false;
    }
    glm::ivec2 size = window_->drawableSize();
    engine_->screen().width = size.x;
    engine_->screen().height = size.y;
    engine_->screen().dpi = window_->dpi();
    renderer = &window_->renderer();
    sdlInput_ = std::make_unique<SdlInput>();
    SDL_StartTextInput();
  }
  std::unique_ptr<AudioBackend> audio;
  if (!options_.headless) audio = OpenAlBackend::create();
  if (!audio) audio = std::make_unique<NullAudioBackend>();
  addOwnedSystem(std::make_unique<AudioSystem>(*engine_, std::move(audio)));
  addOwnedSystem(std::make_unique<PhysicsSystem>(*engine_));
  ui_ = std::make_unique<UiSystem>(*engine_);
  render_ = std::make_unique<RenderSystem>(*engine_, renderer, ui_.get());
  render_->setUiPainters(paintCanvases, paintGuiLabels);
  engine_->setInputSource([this](Input& in) { pollPlatform(in); });
  script_.screenshot = [this](const std::string& path) { return render_->requestScreenshot(path); };

  if (install && !install(*this)) return false;

  if (!options_.scriptFile.empty()) {
    hasScript_ = true;
    if (!script_.loadFile(options_.scriptFile)) {
      logLine("Script error: " + script_.error());
      return false;
    }
  }
  std::string first = options_.startScene;
  if (first.empty() && !engine_->sceneList().empty()) first = engine_->sceneList().front();
  if (first.empty() || !engine_->hasScene(first)) {
    logLine("No scene to start in" + (first.empty() ? std::string() : ": " + first + " is not a known scene"));
    return false;
  }
  engine_->loadScene(first);
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void Runtime::addOwnedSystem(std::unique_ptr<EngineSystem> system) {
  engine_->addSystem(system.get());
  ownedSystems_.push_back(std::move(system));
}

void Runtime::pollPlatform(Input& input) {
  if (window_) {
    glm::ivec2 win = window_->windowSize();
    glm::ivec2 px = window_->drawableSize();
    float scale = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        quit(0);
        continue;
      }
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        window_->toggleFullscreen();
        continue;
      }
      // Mouse positions come in window points; the engine works in drawable pixels.
      if (scale != 1.0f) {
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
          e.button.x = static_cast<int>(e.button.x * scale);
          e.button.y = static_cast<int>(e.button.y * scale);
        } else if (e.type == SDL_MOUSEMOTION) {
          e.motion.x = static_cast<int>(e.motion.x * scale);
          e.motion.y = static_cast<int>(e.motion.y * scale);
        }
      }
      sdlInput_->handle(e, input, px.y);
    }
    sdlInput_->pollSensors(input);
    px = window_->drawableSize();
    engine_->screen().width = px.x;
    engine_->screen().height = px.y;
  }
  if (hasScript_ && !script_.finished()) script_.step(*engine_, input);
  if (inputDriver_) inputDriver_(input);
}

float Runtime::nextFrameTime() {
  if (options_.fixedDt > 0.0f) return options_.fixedDt;
  if (options_.headless) return 1.0f / 60.0f;
  std::uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return static_cast<float>(std::clamp(dt, 0.0, 0.25));
}

void Runtime::tick() {
  std::uint64_t frameStart = SDL_GetPerformanceCounter();
  const double cpuStart = frameTimes_.enabled() ? processCpuSeconds() : 0.0;
  engine_->tick(nextFrameTime());
  ++framesRun_;
  if (window_) window_->swap();
  const double work =
      static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
  if (window_) window_->renderer().frameShown(work);
  if (frameTimes_.enabled()) frameTimes_.frameDone(work, processCpuSeconds() - cpuStart);
  if (window_) {
    // Pace to the game's frame-rate target when the swap did not (no vsync).
    int fps = engine_->clock().targetFrameRate;
    if (fps > 0) {
      double budget = 1.0 / fps;
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
      if (spent < budget - 0.001) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
}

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
  while (!quit_) {
    if (headlessLimit >= 0 && framesRun_ >= headlessLimit) break;
    if (!options_.headless && options_.frames >= 0 && framesRun_ >= options_.frames) break;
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

std::uint64_t Runtime::stateHash() const {
  std::uint64_t h = 1469598103934665603ull;
  engine_->forEachObject([&](GameObject& o) {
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
      hashBytes(h, k.data(), k.size());
      hashBytes(h, v.data(), v.size());
    }
  return h;
}

}  // namespace bc
