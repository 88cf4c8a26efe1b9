#pragma once
// The game's desktop window: SDL2 with an OpenGL ES 3.0 context (the API the game is written
// for), or a desktop OpenGL 3.3 core context where ES is not offered. GL functions come from
// libepoxy. Events are pumped by the runtime, not here.
//
// Destroy any renderer using the context before the window.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace bc {

enum class GlApi : std::uint8_t { Auto, GlesOnly, DesktopOnly };

struct WindowOptions {
  std::string title = "Brinecast";
  int width = 1280;
  int height = 720;
  // Top-left corner in screen coordinates; none: centred.
  bool positioned = false;
  int x = 0;
  int y = 0;
  bool fullscreen = false;  // desktop fullscreen from the start
  bool hidden = false;  // tests draw without showing a window
  bool vsync = true;
  int msaaSamples = 4;  // tried first, then none
  // A software rasteriser (Mesa's llvmpipe, softpipe, swrast) pays for every sample on the
  // CPU, so it gets none unless this is set.
  bool msaaOnSoftware = false;
  GlApi api = GlApi::Auto;
};

class SdlGlWindow {
 public:
  // Opens the window and makes its context current; null with `error` set when it cannot.
  static std::unique_ptr<SdlGlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  glm::ivec2 drawableSize() const;  // pixels, for rendering
  glm::ivec2 windowSize() const;    // screen coordinates, for pointer events
  float dpi() const;
  bool isGles() const { return gles_; }
  glm::ivec2 position() const;       // top-left corner, screen coordinates
  bool isFullscreen() const;
  void toggleFullscreen();  // desktop fullscreen and back
  // Vsync on or off; false when the driver refuses the change.
  bool setVsync(bool on);
  void swap();
  SDL_Window* sdlWindow() const { return window_; }
  // What the driver reports, e.g. "OpenGL ES 3.2 Mesa 22.3.6" and "llvmpipe (LLVM 15.0.6, 256 bits)".
  const std::string& glVersion() const { return version_; }
  const std::string& glRenderer() const { return renderer_; }
  // Whether the GL runs on the CPU (see msaaOnSoftware).
  bool isSoftware() const { return software_; }
  // Samples per pixel of the window's framebuffer (0: no multisampling).
  int samples() const { return samples_; }

 private:
  SdlGlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = true;
  bool ownsVideo_ = false;
  bool software_ = false;
  int samples_ = 0;
  std::string version_;
  std::string renderer_;
};

}  // namespace bc
