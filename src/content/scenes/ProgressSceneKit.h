#pragma once
// Pieces the objective, level selection and store screens share: binding buttons to behaviour
// operations through a Ref (a press after the behaviour is gone does nothing), the screen's
// canvas over the sea backdrop, a modal pop-up, the coin counter and picture images.
#include <glm/glm.hpp>
#include <string_view>
#include <utility>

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

}  // namespace brine::kit
