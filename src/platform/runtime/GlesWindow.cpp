/*
 * Joins an SDL window and a GLES 3 renderer into one GameWindow. openGlesWindow() turns the
 * placement into window options, opens the window and then creates the renderer; the GlesWindow it
 * returns owns both and passes each call on to one of them.
 */
#include "platform/render/gles3/Gles3Renderer.h"
#include "platform/render/gles3/SdlGlWindow.h"
#include "platform/runtime/WindowFactory.h"

namespace bc {
namespace {

class GlesWindow final : public GameWindow {
 public:
  GlesWindow(std::unique_ptr<SdlGlWindow> window, std::unique_ptr<Gles3Renderer> renderer)
      : window_(std::move(window)), renderer_(std::move(renderer)) {}
  ~GlesWindow() override {
    renderer_.reset();  // the renderer's GL objects go before their context
    window_.reset();
  }
  glm::ivec2 drawableSize() const override { return window_->drawableSize(); }
  glm::ivec2 windowSize() const override { return window_->windowSize(); }
  glm::ivec2 position() const override { return window_->position(); }
  // The reference lasts only as long as this window, so whoever keeps it must be gone before the
  // window is.
  Renderer& renderer() override { return *renderer_; }
  void swap() override { window_->swap(); }
  bool isFullscreen() const override { return window_->isFullscreen(); }
  void toggleFullscreen() override { window_->toggleFullscreen(); }
  bool setVsync(bool on) override { return window_->setVsync(on); }
  std::string glRenderer() const override { return window_->glRenderer(); }
  float dpi() const override { return window_->dpi(); }
  SDL_Window* sdlWindow() const override { return window_->sdlWindow(); }

 private:
  std::unique_ptr<SdlGlWindow> window_;
  std::unique_ptr<Gles3Renderer> renderer_;
};

}  // namespace

std::unique_ptr<GameWindow> openGlesWindow(const WindowPlacement& placement, std::string& error) {
  WindowOptions options;
  options.width = placement.size.x;
  options.height = placement.size.y;
  // Without a position x and y keep their defaults, and this flag says they were not asked for.
  options.positioned = placement.position.has_value();
  if (placement.position) {
    options.x = placement.position->x;
    options.y = placement.position->y;
  }
  options.fullscreen = placement.fullscreen;
  auto window = SdlGlWindow::open(options, error);
  if (!window) return nullptr;
  // Comes second because GL objects need the window's context. On failure the local `window`
  // closes itself on return.
  auto renderer = Gles3Renderer::create(error);
  if (!renderer) return nullptr;
  return std::make_unique<GlesWindow>(std::move(window), std::move(renderer));
}

}  // namespace bc
