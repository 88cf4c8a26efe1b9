// Small UI pictures: the rating stars, the lock of locked levels and rods, the coin, the owned
// tick, the missing-bait warning and the video entry's play mark. 96 x 96 each.
#include <array>
#include <cmath>
#include <vector>

#include "content/pictures/PictureCanvas.h"
#include "content/pictures/ProgressPictures.h"

namespace brine::pictures {
namespace {
// Paints the small interface symbols on a square canvas. makeIcon compares the requested path with
// the known ones, runs the matching painter and returns the result as a texture named after that
// path. The painters use fixed coordinates for a 96 pixel square and layer from dark backing to
// bright detail, so changing the icon size alone would not rescale them.
const glm::vec4 kInk = rgb(20, 24, 32, 240);

std::vector<glm::vec2> starPoints(glm::vec2 centre, float outer, float inner) {
  std::vector<glm::vec2> points;
  // Ten corners 36 degrees apart alternate between the two radii, starting straight up at -90
  // degrees. With centre (48, 51) and radii 46 and 20 the first two are (48, 5) and about (59.8,
  // 34.8).
  for (int i = 0; i < 10; ++i) {
    const float a = (-90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    points.emplace_back(centre.x + std::cos(a) * r, centre.y + std::sin(a) * r);
  }
  return points;
}

void star(PictureCanvas& c, const glm::vec4& fill, const glm::vec4& shine) {
  c.polygon(starPoints({48, 51}, 46.0f, 20.0f), kInk);
  c.polygon(starPoints({48, 51}, 40.0f, 17.0f), fill);
  // The small star is moved up and left of the centre to look like reflected light.
  c.polygon(starPoints({44, 46}, 16.0f, 7.0f), shine);
}

void lock(PictureCanvas& c) {
  c.arc({48, 40}, 20.0f, 180.0f, 360.0f, 13.0f, kInk);
  c.arc({48, 40}, 20.0f, 180.0f, 360.0f, 8.0f, rgb(190, 198, 210));
  c.line({28, 40}, {28, 50}, 13.0f, kInk);
  c.line({68, 40}, {68, 50}, 13.0f, kInk);
  c.line({28, 40}, {28, 50}, 8.0f, rgb(190, 198, 210));
  c.line({68, 40}, {68, 50}, 8.0f, rgb(190, 198, 210));
  // The body comes after the shackle and starts at y 46, so it covers the legs, which run down to
  // y 50.
  c.roundedBox({14, 46}, {82, 92}, 10.0f, kInk);
  c.roundedBox({18, 50}, {78, 88}, 8.0f, rgb(244, 184, 44));
  c.roundedBox({18, 50}, {78, 60}, 5.0f, rgb(252, 214, 110));
  c.circle({48, 66}, 6.5f, kInk);
  c.line({48, 68}, {48, 80}, 6.0f, kInk);
}

void coin(PictureCanvas& c) {
  c.circle({48, 48}, 44.0f, kInk);
  c.circle({48, 48}, 40.0f, rgb(236, 170, 30));
  c.circle({48, 48}, 32.0f, rgb(252, 206, 64));
  c.ring({48, 48}, 32.0f, 3.0f, rgb(196, 132, 20));
  // Sweeping 40 to 320 degrees leaves an 80 degree gap on the right, which gives a C-shaped mark.
  c.arc({48, 48}, 16.0f, 40.0f, 320.0f, 8.0f, rgb(196, 132, 20));
  c.ellipse({36, 30}, {10.0f, 5.0f}, -35.0f, rgb(255, 244, 200, 200));
}

void tick(PictureCanvas& c) {
  c.circle({48, 48}, 44.0f, kInk);
  c.circle({48, 48}, 40.0f, rgb(46, 176, 80));
  c.polyline(std::array<glm::vec2, 3>{glm::vec2(26, 50), glm::vec2(42, 66), glm::vec2(72, 32)}, 12.0f, rgb(255, 255, 255));
}

void warning(PictureCanvas& c) {
  const std::array<glm::vec2, 3> outer = {glm::vec2(48, 4), glm::vec2(94, 88), glm::vec2(2, 88)};
  const std::array<glm::vec2, 3> inner = {glm::vec2(48, 16), glm::vec2(84, 82), glm::vec2(12, 82)};
  c.polygon(outer, kInk);
  c.polygon(inner, rgb(252, 170, 30));
  c.line({48, 36}, {48, 60}, 10.0f, kInk);
  c.circle({48, 72}, 5.5f, kInk);
}

void video(PictureCanvas& c) {
  c.roundedBox({4, 14}, {92, 82}, 16.0f, kInk);
  c.roundedBox({8, 18}, {88, 78}, 13.0f, rgb(222, 48, 48));
  // The corners average to about x 47.3 and y 48, so the triangle looks centred in the box.
  const std::array<glm::vec2, 3> play = {glm::vec2(38, 32), glm::vec2(66, 48), glm::vec2(38, 64)};
  c.polygon(play, rgb(255, 255, 255));
}
}  // namespace

// The whole path must match, including case. An unknown path gives null, not a blank picture, so
// callers have to check.
bc::TexturePtr makeIcon(std::string_view path) {
  PictureCanvas canvas(kIconSize, kIconSize);
  if (path == kStarGold)
    star(canvas, rgb(252, 200, 40), rgb(255, 236, 150));
  else if (path == kStarBlack)
    star(canvas, rgb(70, 76, 88), rgb(110, 116, 128));
  else if (path == kLock)
    lock(canvas);
  else if (path == kCoin)
    coin(canvas);
  else if (path == kTick)
    tick(canvas);
  else if (path == kWarning)
    warning(canvas);
  else if (path == kVideo)
    video(canvas);
  else
    return nullptr;
  return canvas.toTexture(std::string(path));
}

}  // namespace brine::pictures
