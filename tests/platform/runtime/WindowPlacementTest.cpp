// Fitting a remembered window to the displays of this run, and keeping it in the store.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/WindowPlacement.h"
#include "platform/store/KeyValueStore.h"

namespace bc {
namespace {

TEST(WindowPlacement, FitsTheRememberedWindowToTodaysDisplays) {
  const glm::ivec2 fallback{1280, 720};
  const std::vector<DisplayArea> one = {{{0, 0}, {1920, 1040}}};
  const std::vector<DisplayArea> two = {{{0, 0}, {1920, 1040}}, {{1920, 0}, {2560, 1400}}};
  const std::vector<DisplayArea> small = {{{0, 0}, {1024, 600}}};
  struct Case {
    const char* what;
    std::optional<WindowPlacement> remembered;
    std::vector<DisplayArea> displays;
    WindowPlacement expected;
  };
  const Case cases[] = {
      {"nothing remembered: the default, centred", std::nullopt, one, {fallback, std::nullopt, false}},
      {"a window that fits stays", WindowPlacement{{900, 600}, glm::ivec2(100, 80), true}, one,
       {{900, 600}, glm::ivec2(100, 80), true}},
      {"on the second display", WindowPlacement{{2000, 1200}, glm::ivec2(2000, 50), false}, two,
       {{2000, 1200}, glm::ivec2(2000, 50), false}},
      {"the second display is gone: too big for the first", WindowPlacement{{2000, 1200}, glm::ivec2(2000, 50), false}, one,
       {fallback, std::nullopt, false}},
      {"its place is gone but the size fits: centred", WindowPlacement{{800, 600}, glm::ivec2(2400, 100), false}, one,
       {{800, 600}, std::nullopt, false}},
      {"title bar above the top of the screen", WindowPlacement{{800, 600}, glm::ivec2(100, -40), false}, one,
       {{800, 600}, std::nullopt, false}},
      {"taller than the display", WindowPlacement{{1280, 1200}, glm::ivec2(0, 0), false}, one, {fallback, std::nullopt, false}},
      {"a broken size", WindowPlacement{{0, -5}, std::nullopt, false}, one, {fallback, std::nullopt, false}},
      {"even the default is too big: shrunk, same shape", WindowPlacement{{1600, 900}, std::nullopt, false}, small,
       {{921, 518}, std::nullopt, false}},
      {"no displays known: trusted", WindowPlacement{{3000, 2000}, glm::ivec2(5, 5), false}, {},
       {{3000, 2000}, glm::ivec2(5, 5), false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowPlacement got = fitWindowPlacement(c.remembered, c.displays, fallback);
    EXPECT_EQ(got.size, c.expected.size);
    EXPECT_EQ(got.position, c.expected.position);
    EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
  }
}

TEST(WindowPlacement, SavedPlacementReadsBack) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_FALSE(loadWindowPlacement(*store).has_value());
  const WindowPlacement placed{{1024, 640}, glm::ivec2(-1500, 30), true};
  saveWindowPlacement(*store, placed);
  EXPECT_EQ(loadWindowPlacement(*store), placed);
}

}  // namespace
}  // namespace bc
