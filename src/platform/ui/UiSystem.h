#pragma once
// Lays out every canvas each frame and routes the pointer to widgets: the top-most raycast
// target under the pointer (higher canvas order first, then later in tree order), then up to the
// first Selectable that is interactable. Runs at frame step 3, after the platform's input.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace bc {

class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  void afterInput() override;
  void endFrame() override;

  // Recomputes every rect from the screen size (also done in afterInput).
  void layout();
  // Canvases in drawing order (lowest sorting order first).
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  // The Selectable the pointer would act on at a screen point (bottom-left pixels).
  Selectable* selectableAt(glm::vec2 screenPoint);
  // Canvas reference point of a screen point, for the given canvas.
  static glm::vec2 toCanvas(const Canvas& canvas, glm::vec2 screenPoint, const Screen& screen);
  // Screen point (bottom-left pixels) of a canvas point.
  static glm::vec2 toScreen(const Canvas& canvas, glm::vec2 canvasPoint, const Screen& screen);
  // The widget a pointer press started on, while held.
  Selectable* pressed() const { return pressed_.get(); }
  static UiSystem* current();

 private:
  Graphic* hitTest(glm::vec2 screenPoint, Canvas** canvasOut);
  void collectCanvases();

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  Ref<Selectable> pressed_;
  Ref<Canvas> pressedCanvas_;
  Ref<InputField> focused_;
};

}  // namespace bc
