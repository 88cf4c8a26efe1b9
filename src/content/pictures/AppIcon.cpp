/*
 * Paints the app icon from shapes and delivers it as a canvas, as RGBA bytes or as a PNG file.
 * drawAppIcon layers the shapes from back to front, so the order of its calls decides what covers
 * what. writeAppIcon builds on appIconRgba, which builds on drawAppIcon.
 */
#include "content/pictures/AppIcon.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/PngWriter.h"

namespace brine::pictures {
namespace {
const glm::vec4 kInk = rgb(14, 30, 48);
}

PictureCanvas drawAppIcon(int size) {
  PictureCanvas c(size, size);
  // Designed on a 256-pixel grid.
  const float k = static_cast<float>(size) / 256.0f;
  // Lengths need the factor k as well as positions. At size 64, k is 0.25 and the point (196, 62)
  // lands on (49, 15.5).
  auto p = [k](float x, float y) { return glm::vec2(x * k, y * k); };

  // The ink tile extends 6 grid units past the blue one on each side, which leaves a dark rim.
  c.roundedBox(p(8, 8), p(248, 248), 44.0f * k, kInk);
  c.roundedBox(p(14, 14), p(242, 242), 39.0f * k, rgb(64, 156, 214));
  c.roundedBox(p(14, 14), p(242, 110), 39.0f * k, rgb(120, 196, 236));
  c.circle(p(196, 62), 22.0f * k, rgb(255, 222, 120));

  // The sea: a wavy top over a body that keeps the tile's rounded corners.
  c.roundedBox(p(14, 178), p(242, 242), 39.0f * k, rgb(22, 92, 150));
  std::vector<glm::vec2> sea;
  // Seventeen points across the tile, waving between about 163 and 177; the two points added below
  // close the shape inside the body.
  for (int i = 0; i <= 16; ++i) {
    const float x = 14.0f + 228.0f * static_cast<float>(i) / 16.0f;
    sea.push_back(p(x, 170.0f + 7.0f * std::sin(static_cast<float>(i) * 1.3f)));
  }
  sea.push_back(p(242, 200));
  sea.push_back(p(14, 200));
  c.polygon(sea, rgb(22, 92, 150));

  // The line from the top edge down to the hook.
  c.line(p(150, 14), p(150, 92), 3.5f * k, rgb(240, 244, 248));
  c.arc(p(140, 100), 10.0f * k, 0.0f, 200.0f, 5.0f * k, rgb(220, 226, 232));

  // The fish, leaping up and to the right at the hook.
  c.ellipse(p(108, 138), {56.0f * k, 26.0f * k}, -32.0f, kInk);
  // Smaller than the ink ellipse beneath, so an outline about 5 units wide remains.
  c.ellipse(p(108, 138), {50.0f * k, 21.0f * k}, -32.0f, rgb(250, 140, 60));
  c.ellipse(p(112, 132), {36.0f * k, 9.0f * k}, -32.0f, rgb(255, 190, 120));
  c.polygon(std::array<glm::vec2, 3>{p(68, 162), p(30, 146), p(46, 194)}, kInk);
  c.polygon(std::array<glm::vec2, 3>{p(64, 158), p(38, 150), p(52, 186)}, rgb(250, 140, 60));
  c.circle(p(138, 118), 7.0f * k, kInk);
  c.circle(p(139, 117), 4.0f * k, rgb(250, 250, 250));

  // Splash where it left the water.
  for (const auto& [x, y, r] : std::array<std::array<float, 3>, 4>{{{70, 178, 7}, {88, 186, 5}, {54, 190, 4}, {100, 176, 3.5f}}})
    c.circle(p(x, y), r * k, rgb(230, 246, 255));
  return c;
}

std::vector<std::uint8_t> appIconRgba(int size) {
  const PictureCanvas c = drawAppIcon(size);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  std::size_t i = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Clamped first, because a channel above 1 would not fit in a byte. Rounding takes 0.5 to
      // 128.
      const glm::vec4 v = glm::clamp(c.pixel(x, y), glm::vec4(0.0f), glm::vec4(1.0f));
      for (int ch = 0; ch < 4; ++ch) rgba[i++] = static_cast<std::uint8_t>(std::lround(v[ch] * 255.0f));
    }
  return rgba;
}

bool writeAppIcon(int size, const std::filesystem::path& file) {
  return bc::writePngRgba(file.string(), size, size, appIconRgba(size));
}

}  // namespace brine::pictures
