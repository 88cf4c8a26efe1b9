#pragma once
// The desktop window as the runtime sees it: a drawable with a renderer behind it.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/RenderFrame.h"
#include "platform/runtime/WindowPlacement.h"

struct SDL_Window;

namespace bc {

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual glm::ivec2 drawableSize() const = 0;  // pixels: what the renderer draws at
  virtual glm::ivec2 windowSize() const = 0;    // points: what pointer events and placement use
  virtual glm::ivec2 position() const = 0;
  virtual Renderer& renderer() = 0;
  virtual void swap() = 0;
  virtual bool isFullscreen() const = 0;
  virtual void toggleFullscreen() = 0;
  virtual bool setVsync(bool on) = 0;
  virtual float dpi() const = 0;
  virtual std::string glRenderer() const = 0;
  virtual SDL_Window* sdlWindow() const = 0;
};

// Opens the window at `placement` with its GL context and renderer; null and `error` set when it
// cannot.
using GameWindowFactory = std::unique_ptr<GameWindow> (*)(const WindowPlacement& placement, std::string& error);

}  // namespace bc
