#pragma once
// Small helpers that build widget trees for the game's screens. Positions are canvas reference
// pixels (1280x720), y down: `anchor` is a point of the parent (0,0 top left, 1,1 bottom
// right), `pos` the offset of the widget's centre (its pivot) from that point.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace brine::ui {

// The game's palette, so screens agree.
namespace colors {
inline constexpr glm::vec4 panel{0.05f, 0.16f, 0.27f, 0.92f};
inline constexpr glm::vec4 panelLight{0.12f, 0.31f, 0.47f, 0.95f};
inline constexpr glm::vec4 button{0.98f, 0.64f, 0.13f, 1.0f};
inline constexpr glm::vec4 buttonBlue{0.16f, 0.55f, 0.86f, 1.0f};
inline constexpr glm::vec4 buttonGreen{0.22f, 0.72f, 0.36f, 1.0f};
inline constexpr glm::vec4 buttonRed{0.86f, 0.26f, 0.22f, 1.0f};
inline constexpr glm::vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 textDark{0.07f, 0.13f, 0.2f, 1.0f};
inline constexpr glm::vec4 gold{1.0f, 0.83f, 0.25f, 1.0f};
inline constexpr glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.55f};
}  // namespace colors

bc::GameObject* canvas(std::string_view name, int sortingOrder = 0, bc::GameObject* parent = nullptr);
bc::GameObject* node(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
// Fills the parent, less `inset` on every side.
bc::GameObject* fill(bc::GameObject* parent, std::string_view name, float inset = 0.0f);
// Stretches a widget across its parent's width, less `left` and `right`, keeping its height
// and vertical place; `spanHeight` does the same down the parent's height.
void spanWidth(bc::GameObject* o, float left, float right);
void spanHeight(bc::GameObject* o, float top, float bottom);
bc::Image* image(bc::GameObject* parent, std::string_view name, const glm::vec4& color, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, float cornerRadius = 0.0f);
// A full-size panel (a dark rounded box by default) that stretches over its parent.
bc::Image* panel(bc::GameObject* parent, std::string_view name, const glm::vec4& color = colors::panel, float inset = 0.0f,
                 float cornerRadius = 24.0f);
// A text whose name ends in "Title" is a title: it draws in the display face.
bc::Text* text(bc::GameObject* parent, std::string_view name, std::string_view content, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, float fontSize, const glm::vec4& color = colors::text,
               bc::TextAnchor alignment = bc::TextAnchor::MiddleCenter);
// A rounded button with a label child named "Text" in the display face.
bc::Button* button(bc::GameObject* parent, std::string_view name, std::string_view label, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, const glm::vec4& color = colors::button, float fontSize = 30.0f);
// A horizontal slider: background, "Fill Area/Fill" and "Handle Slide Area/Handle" children.
bc::Slider* slider(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   bc::SliderDirection direction = bc::SliderDirection::LeftToRight);
// A clipped viewport with a content child named "Content" of the given size.
bc::ScrollView* scrollView(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                           glm::vec2 contentSize);
bc::InputField* inputField(bc::GameObject* parent, std::string_view name, std::string_view placeholder, glm::vec2 anchor,
                           glm::vec2 pos, glm::vec2 size, bc::InputContent content = bc::InputContent::Standard);

}  // namespace brine::ui
