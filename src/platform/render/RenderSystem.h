#pragma once
// Frame step 9: gathers the scenes into one RenderFrame (cameras in depth order, visible mesh
// renderers, line ribbons, the sky and the light), paints the UI and the immediate labels, and
// hands the frame to the Renderer. Visibility is computed here without GL, so headless runs
// answer MeshRenderer::isVisible() the same way; when the renderer reads no frame (headless)
// that is all this does besides laying out the UI.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderFrame.h"

namespace bc {

class UiSystem;

// A point seen by a camera: its clip-space position and its distance in front of the camera.
struct ClipPoint {
  glm::vec4 clip;
  float distance;
};

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem(Engine& engine, Renderer* renderer, UiSystem* ui);
  ~RenderSystem() override;

  void render() override;
  void present() override;

  // Writes the next drawn frame to a PNG. Returns false at once when the renderer cannot read
  // pixels (headless).
  bool requestScreenshot(const std::string& path);
  // Reads the last drawn frame (for sharing a picture of the screen).
  bool readLastFrame(int& width, int& height, std::vector<std::uint8_t>& rgb);
  const RenderFrame& frame() const { return frame_; }
  Renderer* renderer() const { return renderer_; }
  // Whether the renderer reads the gathered frame (false headless: then only visibility is
  // worked out, and nothing that only feeds drawing needs to be made).
  bool readsFrame() const;
  // Called after every drawn frame (the script player waits on screenshots with it).
  std::function<void()> onPresented;

  static RenderSystem* current();

  // Paints every canvas into the frame, and then the labels queued by the immediate UI pass.
  using UiPainterFn = std::function<void(UiSystem& ui, RenderFrame& frame, const Screen& screen)>;
  using GuiPainterFn = std::function<void(RenderFrame& frame, const Screen& screen)>;
  void setUiPainters(UiPainterFn canvases, GuiPainterFn labels) {
    paintUi_ = std::move(canvases);
    paintGui_ = std::move(labels);
  }

 private:
  void gatherCamera(class Camera& camera);
  void markVisible(const class Camera& camera);
  void limitOverlayPass(const class Camera& camera, const class Camera& below, CameraPass& pass);

  Engine& engine_;
  Renderer* renderer_;
  UiSystem* ui_;
  RenderFrame frame_;
  std::vector<class Camera*> cameras_;
  std::vector<glm::vec4> itemAreas_;  // per item of the pass being limited: x0, y0, x1, y1
  std::vector<ClipPoint> lineCorners_;  // a line's corners seen by the pass being limited
  std::vector<std::string> screenshotPaths_;
  UiPainterFn paintUi_;
  GuiPainterFn paintGui_;
};



}  // namespace bc
