// The game's window remembers where it was, how big and whether it was fullscreen: one run moves
// and resizes it, the next opens it the same way. Needs a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/runtime/GameWindow.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WindowFactory.h"
#include "platform/store/KeyValueStore.h"

namespace bc {
namespace {

std::string freshDataDir() {
  static int n = 0;
  auto d = std::filesystem::temp_directory_path() / ("bc-window-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d.string();
}

std::unique_ptr<Runtime> openRun(const std::string& dataDir) {
  // Video stays up between runs, as in the other window tests: the GL driver unloaded at every
  // run's end would hide the driver's own allocations from the sanitizer build's suppressions.
  static const bool videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)videoKept;
  Options options;
  options.dataDir = dataDir;
  options.seedGiven = true;
  auto rt = std::make_unique<Runtime>(options);
  rt->setWindowFactory(openGlesWindow);
  const bool started = rt->init([](Runtime& r) {
    r.engine().registerScene("Empty", [](Scene&) {});
    return true;
  });
  if (!started) return nullptr;
  return rt;
}

// A key, through the same path as the player's.
void press(Runtime& rt, SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  rt.pushEvent(e);
}
void pressF11(Runtime& rt) { press(rt, SDLK_F11); }

// Lets the window system's answers to a change arrive as events.
template <class Done>
bool tickUntil(Runtime& rt, Done done) {
  for (int i = 0; i < 120 && !done(); ++i) {
    rt.tick();
    SDL_Delay(5);
  }
  return done();
}

TEST(WindowManners, SizePlaceAndFullscreenSurviveARestart) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  Log::setEcho(false);
  const std::string data = freshDataDir();
  {
    auto rt = openRun(data);
    if (!rt) GTEST_SKIP() << "no GL window here";
    EXPECT_EQ(rt->window()->windowSize(), glm::ivec2(1280, 720)) << "nothing remembered yet: the default";
    SDL_Window* w = rt->window()->sdlWindow();
    SDL_SetWindowSize(w, 900, 540);
    SDL_SetWindowPosition(w, 60, 40);
    ASSERT_TRUE(tickUntil(*rt, [&] { return rt->window()->windowSize() == glm::ivec2(900, 540) && rt->window()->position() == glm::ivec2(60, 40); }));
    rt->tick();
    // The engine draws at the drawable's pixels.
    EXPECT_EQ(glm::ivec2(rt->engine().screen().width, rt->engine().screen().height), rt->window()->drawableSize());
  }
  {
    auto rt = openRun(data);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->window()->windowSize(), glm::ivec2(900, 540));
    EXPECT_EQ(rt->window()->position(), glm::ivec2(60, 40));
    EXPECT_FALSE(rt->window()->isFullscreen());
    pressF11(*rt);
    ASSERT_TRUE(tickUntil(*rt, [&] { return rt->window()->isFullscreen(); }));
  }
  {
    auto rt = openRun(data);
    ASSERT_TRUE(rt);
    EXPECT_TRUE(rt->window()->isFullscreen());
    // Leaving fullscreen goes back to the window it was before.
    pressF11(*rt);
    ASSERT_TRUE(tickUntil(*rt, [&] { return !rt->window()->isFullscreen(); }));
    tickUntil(*rt, [&] { return rt->window()->windowSize() == glm::ivec2(900, 540); });
    EXPECT_EQ(rt->window()->windowSize(), glm::ivec2(900, 540));
  }
  std::filesystem::remove_all(data);
}

TEST(WindowManners, ARememberedSizeTooBigForTheDisplayFallsBackToTheDefault) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  Log::setEcho(false);
  const std::string data = freshDataDir();
  {
    auto store = KeyValueStore::open(data);
    store->setInt("WindowWidth", 5000);
    store->setInt("WindowHeight", 4000);
  }
  auto rt = openRun(data);
  if (!rt) GTEST_SKIP() << "no GL window here";
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const glm::ivec2 size = rt->window()->windowSize();
  EXPECT_LE(size.x, usable.w);
  EXPECT_LE(size.y, usable.h);
  EXPECT_TRUE(Log::contains("The remembered window size 5000x4000 does not fit the display"));
  rt.reset();
  std::filesystem::remove_all(data);
}

TEST(WindowManners, F12SavesADatedScreenshotInThePicturesFolderAndSaysWhere) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  Log::setEcho(false);
  const std::string data = freshDataDir();
  const std::string pictures = data + "/Pictures here";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  auto rt = openRun(data);
  if (!rt) GTEST_SKIP() << "no GL window here";
  rt->tick();
  press(*rt, SDLK_F12);
  ASSERT_TRUE(tickUntil(*rt, [&] { return rt->toast().showing(); }));
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  const std::string name = shots.front().filename().string();
  // "Brinecast 2026-12-25 21-40-00.png"
  EXPECT_EQ(name.size(), std::string("Brinecast YYYY-MM-DD HH-MM-SS.png").size()) << name;
  EXPECT_EQ(name.rfind("Brinecast 20", 0), 0u) << name;
  EXPECT_EQ(rt->toast().text(), "Screenshot saved: " + shots.front().string());
  EXPECT_GT(std::filesystem::file_size(shots.front()), 1000u);
  unsetenv("XDG_PICTURES_DIR");
  rt.reset();
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace bc
