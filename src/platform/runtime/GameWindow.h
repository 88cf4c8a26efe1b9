#pragma once
// The desktop window as the runtime sees it: a drawable with a renderer behind it.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/RenderFrame.h"

struct SDL_Window;

namespace bc {

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual glm::ivec2 drawableSize() const = 0;
  virtual glm::ivec2 windowSize() const = 0;
  virtual Renderer& renderer() = 0;
  virtual void swap() = 0;
  virtual void toggleFullscreen() = 0;
  virtual float dpi() const = 0;
  virtual SDL_Window* sdlWindow() const = 0;
};

// Opens the window with its GL context and renderer; null and `error` set when it cannot.
using GameWindowFactory = std::unique_ptr<GameWindow> (*)(int width, int height, std::string& error);

}  // namespace bc
