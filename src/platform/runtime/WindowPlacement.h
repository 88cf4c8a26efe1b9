#pragma once
// Where the window was and how big, kept in the store between runs, and how a remembered
// placement is fitted to the displays there are now.
#include <optional>
#include <span>

#include <glm/glm.hpp>

namespace bc {

class PrefsBackend;

struct WindowPlacement {
  glm::ivec2 size{1280, 720};       // window points, of the window when not fullscreen
  std::optional<glm::ivec2> position;  // none: centred (also where the platform places windows)
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

struct DisplayArea {
  glm::ivec2 origin{0, 0};
  glm::ivec2 size{0, 0};
};

// The placement remembered in `store`, or nothing when no run saved one.
std::optional<WindowPlacement> loadWindowPlacement(const PrefsBackend& store);
void saveWindowPlacement(PrefsBackend& store, const WindowPlacement& placement);

// The remembered placement (or none) fitted to the usable areas of the displays: a size that no
// longer fits the display it would open on falls back to `fallbackSize` (shrunk to fit when even
// that is too big), and a position that would leave the window's top edge off every display is
// dropped so the window opens centred.
WindowPlacement fitWindowPlacement(const std::optional<WindowPlacement>& remembered,
                                   std::span<const DisplayArea> displays, glm::ivec2 fallbackSize);

}  // namespace bc
