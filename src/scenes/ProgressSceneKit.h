#pragma once
// Pieces the objective, level selection, result and store screens share: binding buttons to
// behaviour operations through a Ref (a press after the behaviour is gone does nothing), the
// screen's canvas over the sea backdrop, a modal pop-up, the coin counter, picture images,
// anchored regions for layouts that hold from 4:3 to wide phones, a centred row of buttons and
// a strip of cards that always shows whole cards.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace brine::kit {

template <class T>
void bind(bc::Button* button, bc::Ref<T> target, void (T::*operation)()) {
  button->addListener([target, operation] {
    if (T* t = target.get()) (t->*operation)();
  });
}

template <class T, class Fn>
void bindCall(bc::Button* button, bc::Ref<T> target, Fn fn) {
  button->addListener([target, fn = std::move(fn)] {
    if (T* t = target.get()) fn(*t);
  });
}

// A camera clearing to deep sea blue, for screens loaded on their own.
void screenCamera();
// A canvas with the sea backdrop and a shade that keeps text readable over it.
bc::GameObject* screenCanvas(std::string_view name, int sortingOrder = 0);
// A rounded card with a thin light rim.
bc::Image* card(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                const glm::vec4& colour);
// A picture that ignores the pointer and keeps its aspect; `path` may be empty (set later).
bc::Image* picture(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   std::string_view path = {});
// The coin icon and the balance label beside it; returns the label.
bc::Text* coinCounter(bc::GameObject* parent, glm::vec2 anchor, glm::vec2 pos);
// A full-screen shade that keeps clicks off the screen below, with a window in its middle.
// Hidden until shown. `window` receives the window object.
bc::GameObject* modal(bc::GameObject* parent, std::string_view name, glm::vec2 size, bc::GameObject*& window);
// A pop-up saying the coins are too few, closed by its "ClosePopUp" button.
bc::GameObject* notEnoughCoinsPopUp(bc::GameObject* parent, std::string_view name);

// A layout node spanning the parent between the anchors `anchorMin` and `anchorMax`, grown by
// `size` (negative: inset) and moved by `offset`; `pivot` is the point of the node placed there.
bc::GameObject* region(bc::GameObject* parent, std::string_view name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                       glm::vec2 offset, glm::vec2 size);

// Lines up the shown children of its object side by side, `gap` apart, centred on the object:
// a row of buttons stays balanced when one of them is hidden.
class CentredRow : public bc::Behaviour {
 public:
  float gap = 40.0f;
  void lateUpdate() override;
};

// A button on a scrolling strip. A press that turns into a drag scrolls the strip instead of
// pressing the button, so the strip can be dragged from anywhere, cards included.
class StripButton : public bc::Button {
 public:
  bc::Ref<bc::ScrollView> strip;
  void pointerDown(glm::vec2 p) override;
  void pointerDrag(glm::vec2 p) override;
  void pointerUp(glm::vec2 p, bool inside) override;

 private:
  glm::vec2 pressedAt_{0.0f};
  bool scrolling_ = false;
};

// Keeps a horizontal strip of equal cards (`pitch` apart, `edge` of padding at both ends of the
// content, `gap` between cards) showing whole cards: the view is as wide as the most cards that
// fit its parent less `margin` a side, and a short while after the strip comes to rest it glides
// onto the nearest card. The first settle after the screen opens also keeps card `keepInView`
// (counted from 0; -1 for none) whole in view. The mouse wheel moves the strip a card a notch,
// for a screen whose only scrolling is this strip.
class WholeCardStrip : public bc::Behaviour {
 public:
  bc::Ref<bc::ScrollView> strip;
  float pitch = 210.0f;
  float edge = 15.0f;
  float gap = 30.0f;
  float margin = 24.0f;
  int keepInView = -1;
  // The view width that holds `cards` whole cards.
  float viewWidthFor(int cards) const { return 2.0f * edge + static_cast<float>(cards) * pitch - gap; }
  void lateUpdate() override;

 private:
  float restSeconds_ = 0.0f;
  bool dragged_ = false;
  float aim_ = -1.0f;  // the card the wheel asked for, -1 for none
};

}  // namespace brine::kit
