#pragma once
// What a player sees, read from the widget tree as it is laid out this frame: which screen is up,
// which buttons could be pressed (shown, interactable, nothing over their middle), what labels
// say and where slider handles sit on screen. The road bot decides from this and nothing else.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace brine::autoplay {

enum class Screen { None, Loading, Splash, MainMenu, LevelSelection, Objective, Play, LevelResult, Store, Video };
const char* screenName(Screen screen);

class ScreenReader {
 public:
  // Lays the widgets out and finds the screen on top. Call once a frame before reading.
  void look();
  Screen screen() const { return screen_; }
  // The top screen's canvas (null while loading or with no screen).
  bc::GameObject* canvas() const { return canvas_.get(); }

  // The first shown object in tree order under `root` (the top screen when null) named `name`,
  // or whose path ends with "/name" when `name` holds a "/".
  bc::GameObject* shown(std::string_view name, bc::GameObject* root = nullptr) const;
  // shown() of several names in one walk of the tree: found[i] is shown(names[i], root).
  void shown(std::span<const std::string_view> names, std::span<bc::GameObject*> found, bc::GameObject* root = nullptr) const;
  // The text of a shown object's label (empty without one).
  static std::string labelOf(const bc::GameObject* shownObject);
  // A button a player could press now, and the screen point of its middle.
  bc::Button* pressable(std::string_view name, glm::vec2& point, bc::GameObject* root = nullptr) const;
  bool pressable(bc::GameObject& object, glm::vec2& point) const;
  // The text of a shown label (empty when not shown).
  std::string label(std::string_view name, bc::GameObject* root = nullptr) const;

  // Where a slider's handle sits along the slider on screen, 0 at its start and 1 at its end.
  static std::optional<float> handleReading(const bc::Slider& slider);
  // The first whole number in a text ("150 COINS" gives 150, "LEVEL3" gives 3).
  static std::optional<int> firstNumber(std::string_view text);

 private:
  Screen screen_ = Screen::None;
  bc::Ref<bc::GameObject> canvas_;
};

}  // namespace brine::autoplay
