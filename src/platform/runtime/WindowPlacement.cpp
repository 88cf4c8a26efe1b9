#include "platform/runtime/WindowPlacement.h"

#include <algorithm>

#include "platform/core/Prefs.h"

namespace bc {
namespace {
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kFullscreen = "WindowFullscreen";
constexpr glm::ivec2 kSmallest{160, 120};
// The top edge must show this much of itself on a display for the player to grab it.
constexpr int kGrabWidth = 64;
constexpr int kGrabHeight = 24;

bool fits(glm::ivec2 size, const DisplayArea& d) { return size.x <= d.size.x && size.y <= d.size.y; }

bool topEdgeShows(glm::ivec2 pos, glm::ivec2 size, const DisplayArea& d) {
  const int left = std::max(pos.x, d.origin.x), right = std::min(pos.x + size.x, d.origin.x + d.size.x);
  return right - left >= kGrabWidth && pos.y >= d.origin.y && pos.y + kGrabHeight <= d.origin.y + d.size.y;
}
}  // namespace

std::optional<WindowPlacement> loadWindowPlacement(const PrefsBackend& store) {
  if (!store.hasKey(kWidth) || !store.hasKey(kHeight)) return std::nullopt;
  WindowPlacement p;
  p.size = {store.getInt(kWidth, 0), store.getInt(kHeight, 0)};
  if (store.hasKey(kX) && store.hasKey(kY)) p.position = glm::ivec2(store.getInt(kX, 0), store.getInt(kY, 0));
  p.fullscreen = store.getInt(kFullscreen, 0) != 0;
  return p;
}

void saveWindowPlacement(PrefsBackend& store, const WindowPlacement& p) {
  store.setInt(kWidth, p.size.x);
  store.setInt(kHeight, p.size.y);
  if (p.position) {
    store.setInt(kX, p.position->x);
    store.setInt(kY, p.position->y);
  }
  store.setInt(kFullscreen, p.fullscreen ? 1 : 0);
}

WindowPlacement fitWindowPlacement(const std::optional<WindowPlacement>& remembered,
                                   std::span<const DisplayArea> displays, glm::ivec2 fallbackSize) {
  WindowPlacement p = remembered.value_or(WindowPlacement{fallbackSize, std::nullopt, false});
  if (displays.empty()) return p;  // nothing to measure against: trust it

  // The display it opens on: the one its remembered top edge shows on, else the first.
  const DisplayArea* home = &displays.front();
  if (p.position) {
    const DisplayArea* shown = nullptr;
    for (const DisplayArea& d : displays)
      if (topEdgeShows(*p.position, p.size, d)) shown = &d;
    if (shown) home = shown;
    else p.position.reset();
  }
  if (p.size.x < kSmallest.x || p.size.y < kSmallest.y || !fits(p.size, *home)) {
    p.size = fallbackSize;
    p.position.reset();
    if (!fits(p.size, *home)) {
      // Even the default is too big (a small screen): the largest of its shape within 90%.
      const float scale = std::min(0.9f * static_cast<float>(home->size.x) / static_cast<float>(fallbackSize.x),
                                   0.9f * static_cast<float>(home->size.y) / static_cast<float>(fallbackSize.y));
      p.size = glm::max(kSmallest, glm::ivec2(glm::vec2(fallbackSize) * scale));
    }
  }
  return p;
}

}  // namespace bc
