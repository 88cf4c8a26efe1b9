// The catch indicator's bands read apart without their colours: the fight is drawn in a real
// window at 1280x720, the picture goes through a simulation of deuteranopia and of protanopia
// (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB), and in each the good,
// neutral and bad zones still differ in lightness or in pattern, with a bright tick at every
// edge. Needs a display (run under xvfb-run); with BRINECAST_SHOT_DIR set it also writes the
// pictures there to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "data/Utility.h"
#include "play/GamePlay.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/WindowFactory.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Widgets.h"

namespace brine {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};

float toLinear(std::uint8_t c) {
  const float v = static_cast<float>(c) / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
std::uint8_t toSrgb(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  const float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
  return static_cast<std::uint8_t>(std::lround(s * 255.0f));
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // top row first
  // CIE lightness (0..100) of the pixel at (x, y).
  float lightness(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    const float luminance = 0.2126f * toLinear(rgb[i]) + 0.7152f * toLinear(rgb[i + 1]) + 0.0722f * toLinear(rgb[i + 2]);
    const float f = luminance > 0.008856f ? std::cbrt(luminance) : 7.787f * luminance + 16.0f / 116.0f;
    return 116.0f * f - 16.0f;
  }
};

Picture simulated(const Picture& seen, const Matrix& m) {
  Picture out = seen;
  for (std::size_t i = 0; i + 2 < seen.rgb.size(); i += 3) {
    const float r = toLinear(seen.rgb[i]), g = toLinear(seen.rgb[i + 1]), b = toLinear(seen.rgb[i + 2]);
    for (std::size_t k = 0; k < 3; ++k) out.rgb[i + k] = toSrgb(m[k][0] * r + m[k][1] * g + m[k][2] * b);
  }
  return out;
}

// A zone's lightness: its mean and its spread (a plain fill spreads little, stripes a lot).
struct Zone {
  float mean = 0.0f, spread = 0.0f;
};
Zone zone(const Picture& p, const bc::UiRectF& r) {
  // Inside the band's outline, rounded corners and edge ticks.
  const int x0 = static_cast<int>(r.x) + 6, x1 = static_cast<int>(r.x + r.w) - 6;
  const int y0 = static_cast<int>(r.y) + 7, y1 = static_cast<int>(r.y + r.h) - 7;
  double sum = 0.0, squares = 0.0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double l = p.lightness(x, y);
      sum += l;
      squares += l * l;
      ++n;
    }
  if (n == 0) return {};
  const double mean = sum / n;
  return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)))};
}

// Two zones stay apart when one is clearly lighter or clearly more patterned than the other.
constexpr float kLightnessStep = 10.0f;
constexpr float kPatternStep = 4.0f;
bool apart(const Zone& a, const Zone& b) {
  return std::abs(a.mean - b.mean) >= kLightnessStep || std::abs(a.spread - b.spread) >= kPatternStep;
}

struct Shot {
  Picture picture;
  std::array<bc::UiRectF, 5> bands{};  // from the bottom: bad, neutral, good, neutral, bad
};

// Level 1's fight in a window, the marker hidden so it covers no band. Empty when it was shot,
// else what went wrong.
std::string shootTheFight(bool relaxed, Shot& shot) {
  static const bool videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)videoKept;
  testing::GameRun run({}, "bands");
  run.options.headless = false;
  run.options.width = 1280;
  run.options.height = 720;
  run.options.startLevel = 1;
  if (relaxed) bc::KeyValueStore::open(run.options.dataDir)->setInt(Utility::ASSIST_RELAXED_FIGHT, 1);
  const std::string script = run.options.dataDir + "/script.txt";
  if (std::FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("waitfor You are in Gameplay 20\nautoreel on\nclick throwButton\n", f);
    std::fclose(f);
  }
  run.options.scriptFile = script;
  run.runtime = std::make_unique<bc::Runtime>(run.options);
  run.runtime->setWindowFactory(bc::openGlesWindow);
  if (!run.runtime->init(brine::installGame)) return "the game did not start";
  // Other tests' windows may take the focus, and a fight pauses when its window loses it.
  // Returns whether the frame was drawn paused (and resumes the fight).
  auto tick = [&] {
    run.runtime->tick();
    GamePlay* play = GamePlay::instance.get();
    if (!play || !play->isPaused) return false;
    play->Resume();
    return true;
  };
  auto fighting = [] {
    const GamePlay* play = GamePlay::instance.get();
    return play && play->fishfound && play->catchBar && play->catchBar->gameObject().activeInHierarchy();
  };
  // The cast and the wait for the bite play fast (a software renderer draws a frame in tens of
  // milliseconds); the fight itself is shot at the normal pace.
  float& timeScale = run.runtime->engine().clock().timeScale;
  for (int frame = 0; frame < 120 * 60 / 6 && !fighting() && !run.runtime->script().failed(); ++frame) {
    timeScale = 6.0f;
    tick();
  }
  timeScale = 1.0f;
  if (run.runtime->script().failed()) return "the script stopped: " + run.runtime->script().error();
  if (!fighting()) return "no fight after two minutes of play";
  for (int frame = 0; frame < 30; ++frame) tick();  // the bar settles in
  bc::Slider* bar = GamePlay::instance->catchBar.get();
  if (bc::GameObject* marker = bar->handleRect.get()) marker->setActive(false);
  // The frame read back shows the fight, not the pause panel.
  for (int frame = 0; frame < 10; ++frame)
    if (!tick()) break;
  bc::GameObject* bands = bar->gameObject().find("Bands");
  if (!bands || bands->children().size() != 5) return "the catch bar has not its five bands";
  for (std::size_t i = 0; i < 5; ++i)
    if (auto* r = bands->children()[i]->getComponent<bc::UiRect>()) shot.bands[i] = r->rect;
  Picture& p = shot.picture;
  if (!run.runtime->render().readLastFrame(p.width, p.height, p.rgb)) return "nothing was drawn";
  run.close();
  if (p.width != 1280 || p.height != 720) return "the frame is " + std::to_string(p.width) + "x" + std::to_string(p.height);
  return "";
}

struct Vision {
  const char* name;
  const Matrix* matrix;
};
constexpr Vision kVisions[] = {{"normal", &kNormal}, {"deuteranopia", &kDeuteranopia}, {"protanopia", &kProtanopia}};

class CatchBandColours : public ::testing::TestWithParam<bool> {};

TEST_P(CatchBandColours, TheZonesStayApartWithoutColour) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  const bool relaxed = GetParam();
  Shot shot;
  ASSERT_EQ(shootTheFight(relaxed, shot), "");
  const char* folder = std::getenv("BRINECAST_SHOT_DIR");
  for (const Vision& vision : kVisions) {
    SCOPED_TRACE(vision.name);
    const Picture p = simulated(shot.picture, *vision.matrix);
    if (folder)
      bc::writePng(std::string(folder) + "/fight-" + (relaxed ? "relaxed-" : "standard-") + vision.name + ".png", p.width, p.height,
                   p.rgb);
    const Zone good = zone(p, shot.bands[2]);
    std::printf("%s %s: lightness/spread good %.1f/%.1f, neutral %.1f/%.1f, bad %.1f/%.1f\n", relaxed ? "relaxed" : "standard",
                vision.name, good.mean, good.spread, zone(p, shot.bands[1]).mean, zone(p, shot.bands[1]).spread,
                zone(p, shot.bands[0]).mean, zone(p, shot.bands[0]).spread);
    const std::array<Zone, 2> neutral{zone(p, shot.bands[1]), zone(p, shot.bands[3])};
    const std::array<Zone, 2> bad{zone(p, shot.bands[0]), zone(p, shot.bands[4])};
    for (int side = 0; side < 2; ++side) {
      EXPECT_TRUE(apart(good, neutral[side])) << "good " << good.mean << "/" << good.spread << ", neutral " << neutral[side].mean
                                              << "/" << neutral[side].spread;
      EXPECT_TRUE(apart(neutral[side], bad[side])) << "neutral " << neutral[side].mean << "/" << neutral[side].spread << ", bad "
                                                   << bad[side].mean << "/" << bad[side].spread;
      EXPECT_TRUE(apart(good, bad[side])) << "good " << good.mean << "/" << good.spread << ", bad " << bad[side].mean << "/"
                                          << bad[side].spread;
    }
    // Every edge carries a bright tick beside its band, over the bar's dark back: the neutral
    // bands' top and bottom edges are all four band edges.
    for (std::size_t band : {1u, 3u}) {
      const bc::UiRectF& r = shot.bands[band];
      for (float y : {r.y, r.y + r.h}) {
        const int row = static_cast<int>(std::lround(y));
        float brightest = 0.0f;
        for (int dy = -2; dy <= 2; ++dy) brightest = std::max(brightest, p.lightness(static_cast<int>(r.x) - 4, row + dy));
        EXPECT_GT(brightest, 85.0f) << "tick at y " << y << " beside band " << band;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fights, CatchBandColours, ::testing::Values(false, true),
                         [](const auto& entry) { return std::string(entry.param ? "Relaxed" : "Standard"); });

}  // namespace
}  // namespace brine
