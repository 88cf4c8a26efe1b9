#pragma once
// Lays out every canvas each frame and routes the pointer to widgets: the top-most raycast
// target under the pointer (higher canvas order first, then later in tree order), then up to the
// first Selectable that is interactable. Runs at frame step 3, after the platform's input.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/FocusNavigator.h"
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
  // The same, for an input source that reads the widgets before afterInput (a bot): afterInput
  // this frame then keeps this layout instead of making it again, so the caller must change no
  // widget in between.
  void layoutForInput();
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

  // Keyboard and pad focus.
  FocusNavigator& focus() { return focus_; }
  const FocusNavigator& focus() const { return focus_; }
  // The top-most raycast target at a screen point, with the layout as it stands.
  Graphic* graphicAt(glm::vec2 screenPoint) { return hitTest(screenPoint, nullptr); }
  // The interactable Selectable a hit on `g` acts on, or null.
  static Selectable* selectableOf(Graphic* g);
  // A rect as drawn: with its own and inherited scale about its pivot.
  static UiRectF drawnRect(const UiRect& r);
  const Screen& screen() const { return engine_.screen(); }
  // Text entry into a field, as a tap on it starts it; ending it tells the field's listeners.
  void beginTextEntry(InputField& field);
  void endTextEntry();

 private:
  Graphic* hitTest(glm::vec2 screenPoint, Canvas** canvasOut);
  void collectCanvases();

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::int64_t inputLayoutFrame_ = -1;  // the frame layoutForInput last ran in
  Ref<Selectable> pressed_;
  Ref<Canvas> pressedCanvas_;
  Ref<InputField> focused_;
  FocusNavigator focus_{*this};
};

}  // namespace bc
