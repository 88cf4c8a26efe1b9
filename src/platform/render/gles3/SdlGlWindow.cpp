#include "platform/render/gles3/SdlGlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/core/DiskCache.h"
#include "platform/core/Log.h"
#include "platform/render/gles3/SoftwareRasteriser.h"

namespace bc {
namespace {

struct ContextAttempt {
  bool gles;
  int samples;
};

void setAttributes(const ContextAttempt& a) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // A window without samples gets no depth buffer: the renderer then draws the 3D into its own
  // target and copies it over, which Mesa's llvmpipe does as a span copy only into a colour
  // buffer with no depth attached (and the stretch below full resolution the same way).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.samples > 0 ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.gles ? 0 : 3);
}

std::string glString(GLenum name) {
  const char* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

// Whether the last context made with this video driver (and these software switches) ran on
// the CPU. Multisampling is dropped there, but that is only known once a context exists: asking
// for it first makes a window and a context to throw away, some 200-300 ms of the start on a
// software rasteriser. So a machine not seen before starts without samples, and one found to
// have a GPU is asked again with them at once (a context costs a GPU little). A changed answer
// is written back, so a new GPU gets its samples next run.
constexpr std::string_view kRendererEntry = "gl-software-renderer";

std::uint64_t displayKey() {
  std::uint64_t key = DiskCache::hash(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "");
  for (const char* name : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE"}) {
    const char* value = std::getenv(name);
    key = DiskCache::hash(std::string(name) + "=" + (value ? value : ""), key);
  }
  return key;
}

enum class Remembered : std::uint8_t { Unknown, Software, Hardware };

Remembered rememberedRenderer(std::uint64_t key) {
  std::vector<std::uint8_t> payload;
  if (DiskCache::read(kRendererEntry, key, payload) != DiskCache::ReadResult::Found || payload.size() != 1 || payload[0] > 1)
    return Remembered::Unknown;
  return payload[0] == 1 ? Remembered::Software : Remembered::Hardware;
}

}  // namespace

std::unique_ptr<SdlGlWindow> SdlGlWindow::open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video is not available: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlGlWindow> w(new SdlGlWindow());
  w->ownsVideo_ = true;

  const std::uint64_t display = displayKey();
  Remembered remembered = rememberedRenderer(display);
  bool tryMsaa = options.msaaSamples > 0 && (options.msaaOnSoftware || remembered == Remembered::Hardware);
  const int x = options.positioned ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = options.positioned ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  std::string failures;
  // A second round only when the first, without samples on a machine not seen before, found a GPU.
  for (int round = 0; round < 2; ++round) {
    const bool mayAskAgain = !tryMsaa && options.msaaSamples > 0 && remembered == Remembered::Unknown;
    ContextAttempt attempts[4];
    int count = 0;
    for (bool gles : {true, false}) {
      if ((gles && options.api == GlApi::DesktopOnly) || (!gles && options.api == GlApi::GlesOnly)) continue;
      if (tryMsaa) attempts[count++] = {gles, options.msaaSamples};
      attempts[count++] = {gles, 0};
    }
    // Kept hidden while it may still be swapped for one with samples.
    const bool hidden = options.hidden || mayAskAgain;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    for (int i = 0; i < count; ++i) {
      const ContextAttempt& a = attempts[i];
      setAttributes(a);
      const char* api = a.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
      SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
      if (!window) {
        failures += std::string(failures.empty() ? "" : "; ") + api + ": " + SDL_GetError();
        continue;
      }
      SDL_GLContext context = SDL_GL_CreateContext(window);
      const auto discard = [&] {
        SDL_GL_MakeCurrent(window, nullptr);
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
      };
      if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        failures += std::string(failures.empty() ? "" : "; ") + api + ": " + SDL_GetError();
        discard();
        continue;
      }
      // Some drivers hand out an older context than asked for; the renderer needs these versions.
      bool desktop = epoxy_is_desktop_gl();
      int version = epoxy_gl_version();
      if (desktop == a.gles || version < (a.gles ? 30 : 33)) {
        failures += std::string(failures.empty() ? "" : "; ") + api + ": got version " + std::to_string(version);
        discard();
        continue;
      }
      const std::string rendererName = glString(GL_RENDERER);
      const bool software = isSoftwareRasteriser(rendererName);
      const Remembered found = software ? Remembered::Software : Remembered::Hardware;
      if (found != remembered) {
        const std::uint8_t flag = software ? 1 : 0;
        DiskCache::write(kRendererEntry, display, std::span<const std::uint8_t>(&flag, 1));
        remembered = found;
      }
      if (a.samples > 0 && software && !options.msaaOnSoftware) {
        // Only known once a context exists; the next attempt of the same API has no samples.
        discard();
        continue;
      }
      if (mayAskAgain && !software) {
        discard();
        break;
      }
      if (hidden && !options.hidden) SDL_ShowWindow(window);
      w->window_ = window;
      w->context_ = context;
      w->gles_ = a.gles;
      w->software_ = software;
      w->renderer_ = rendererName;
      w->version_ = glString(GL_VERSION);
      if (w->version_.empty()) w->version_ = api;
      GLint samples = 0;
      glGetIntegerv(GL_SAMPLES, &samples);
      w->samples_ = samples;
      logLine(w->version_ + " on " + (rendererName.empty() ? std::string("an unnamed renderer") : rendererName) + ", " +
              (samples > 0 ? std::to_string(samples) + " samples a pixel" : std::string("no multisampling")));
      w->setVsync(options.vsync);
      return w;
    }
    if (remembered != Remembered::Hardware || tryMsaa) break;  // nothing to ask again for
    tryMsaa = true;
  }
  error = "no OpenGL ES 3.0 or OpenGL 3.3 context (" + failures + ")";
  return nullptr;
}

SdlGlWindow::~SdlGlWindow() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlGlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

float SdlGlWindow::dpi() const {
  float diagonal = 0.0f;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 1.0f) return diagonal;
  // No physical size reported: assume a standard screen, scaled as the drawable is.
  glm::ivec2 d = drawableSize(), s = windowSize();
  return s.x > 0 ? 96.0f * static_cast<float>(d.x) / static_cast<float>(s.x) : 96.0f;
}

glm::ivec2 SdlGlWindow::position() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return {x, y};
}

bool SdlGlWindow::setVsync(bool on) {
  // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return true;
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

bool SdlGlWindow::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlGlWindow::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlGlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace bc
