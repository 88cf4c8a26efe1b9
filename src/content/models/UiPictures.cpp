// Pictures for the play scene's widgets, drawn in code: the hint hand, arrows, the line-end
// marker, a coin, a clock, a star, water drops for the lens, the catch indicator's fish and the
// result screen's backdrop. Registered as "Ui/<name>".
#include "content/models/UiPictures.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/models/MeshKit.h"
#include "content/models/Raster.h"
#include "platform/core/Resources.h"

namespace brine::models {
namespace {
constexpr float kPi = 3.14159265358979f;

// The first point is not repeated at the end; strokes that use this outline pass true to close it.
std::vector<glm::vec2> circle(glm::vec2 c, float r, int n = 48) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

// Four quarter arcs of seven points, 28 in all, joined by the straight sides. The corners go top
// right, bottom right, bottom left, top left, with y growing downwards, to match the angle that
// starts at -90 degrees. `r` should be at most half the shorter side, or the arcs cross.
std::vector<glm::vec2> roundedBox(glm::vec2 min, glm::vec2 max, float r) {
  std::vector<glm::vec2> pts;
  const glm::vec2 corners[4] = {{max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 6; ++i) {
      float a = -kPi * 0.5f + kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(i) / 6.0f);
      pts.push_back(corners[c] + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
  return pts;
}

bc::TexturePtr hand() {
  Raster r(128, 128, 3);
  const glm::vec4 skin = rgb(255, 214, 170), outline = rgb(60, 40, 30);
  // Pointing finger up, palm below; drawn with an outline so it reads on any background.
  std::vector<glm::vec2> finger = roundedBox({52, 8}, {74, 70}, 11);
  std::vector<glm::vec2> palm = roundedBox({36, 56}, {100, 118}, 18);
  std::vector<glm::vec2> thumb = roundedBox({22, 66}, {48, 96}, 12);
  // All outlines go down before any fill, so the fills cover the lines where finger, thumb and
  // palm overlap and the three read as one hand.
  for (const auto* shape : {&finger, &palm, &thumb}) r.stroke(*shape, 7.0f, outline, true);
  r.fillPolygon(thumb, skin);
  r.fillPolygon(palm, skin);
  r.fillPolygon(finger, skin);
  for (int i = 0; i < 3; ++i) r.stroke({{76.0f + 8.0f * i, 62}, {76.0f + 8.0f * i, 80}}, 3.0f, rgb(200, 150, 110));
  r.fillPolygon(roundedBox({56, 12}, {70, 26}, 6), rgb(255, 236, 220));  // nail
  return r.toTexture("Ui/Hand");
}

bc::TexturePtr arrow() {
  Raster r(96, 128, 3);
  // Runs clockwise from the tip at the top. The fill then covers the inner half of the 8 pixel
  // outline, leaving about 4 pixels showing outside.
  std::vector<glm::vec2> shape = {{48, 6}, {90, 56}, {64, 56}, {64, 122}, {32, 122}, {32, 56}, {6, 56}};
  r.stroke(shape, 8.0f, rgb(30, 40, 20), true);
  r.fillPolygon(shape, [](glm::vec2 p) { return mix(rgb(190, 255, 120), rgb(60, 190, 60), p.y / 128.0f); });
  return r.toTexture("Ui/Arrow");
}

bc::TexturePtr marker() {
  Raster r(96, 96, 3);
  const glm::vec2 c(48, 48);
  // The dark ring is 9 wide under a yellow one of 5, which leaves a 2 pixel dark rim on each side,
  // so the marker shows on light and dark backgrounds.
  r.stroke(circle(c, 34), 9.0f, rgb(20, 30, 40, 0.6f), true);
  r.stroke(circle(c, 34), 5.0f, rgb(255, 230, 90), true);
  for (int i = 0; i < 4; ++i) {
    float a = kPi * 0.5f * static_cast<float>(i);
    glm::vec2 d(std::cos(a), std::sin(a));
    // Each tick runs from radius 22 to 44 and so crosses the ring at 34.
    r.stroke({c + d * 22.0f, c + d * 44.0f}, 5.0f, rgb(255, 230, 90));
  }
  r.fillCircle(c, 6.0f, rgb(255, 90, 60));
  return r.toTexture("Ui/Marker");
}

bc::TexturePtr coin() {
  Raster r(96, 96, 3);
  const glm::vec2 c(48, 48);
  r.fillCircle(c, 44, rgb(176, 120, 20));
  // The face is set 2 pixels higher than the dark disc, so the rim is 2 pixels thick at the top
  // and 6 at the bottom, like a coin seen with some depth.
  r.fillCircle(c + glm::vec2(0, -2), 40, rgb(255, 206, 60));
  r.stroke(circle(c + glm::vec2(0, -2), 30), 4.0f, rgb(214, 150, 30), true);
  r.fillPolygon({{44, 26}, {54, 26}, {54, 68}, {44, 68}}, rgb(214, 150, 30));
  r.fillCircle(c + glm::vec2(-16, -18), 7, rgb(255, 250, 220, 0.8f));
  return r.toTexture("Ui/Coin");
}

bc::TexturePtr clockFace() {
  Raster r(96, 96, 3);
  const glm::vec2 c(48, 50);
  r.fillCircle(c, 40, rgb(40, 60, 80));
  r.fillCircle(c, 34, rgb(250, 250, 246));
  // The button on top reaches down to y = 12, just over the edge of the case, which begins at y =
  // 10, so no gap shows.
  r.fillPolygon(roundedBox({40, 2}, {56, 12}, 3), rgb(40, 60, 80));
  r.stroke({c, c + glm::vec2(0, -24)}, 5.0f, rgb(40, 60, 80));
  r.stroke({c, c + glm::vec2(16, 6)}, 5.0f, rgb(220, 60, 40));
  return r.toTexture("Ui/Clock");
}

bc::TexturePtr star() {
  Raster r(96, 96, 3);
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up; even ones lie on the outer radius and odd
    // ones on the inner, which gives five tips.
    float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
    float rad = i % 2 == 0 ? 44.0f : 19.0f;
    pts.push_back(glm::vec2(48, 50) + glm::vec2(std::cos(a), std::sin(a)) * rad);
  }
  r.stroke(pts, 5.0f, rgb(150, 90, 10), true);
  r.fillPolygon(pts, [](glm::vec2 p) { return mix(rgb(255, 240, 120), rgb(250, 170, 30), p.y / 96.0f); });
  return r.toTexture("Ui/Star");
}

bc::TexturePtr drop() {
  Raster r(64, 80, 3);
  std::vector<glm::vec2> pts;
  for (int i = 0; i <= 32; ++i) {
    float a = kPi * static_cast<float>(i) / 32.0f;
    // The lower half circle, from the right (58, 52) through the bottom (32, 78) to the left (6,
    // 52). The single point added after the loop is the tip, and the polygon's straight sides run
    // to it.
    pts.push_back({32 + std::cos(a) * 26.0f, 52 + std::sin(a) * 26.0f});
  }
  pts.push_back({32, 2});
  r.fillPolygon(pts, [](glm::vec2 p) { return mix(rgb(220, 245, 255, 0.55f), rgb(120, 190, 230, 0.35f), p.y / 80.0f); });
  r.fillEllipse({24, 50}, {6, 10}, [](glm::vec2) { return rgb(255, 255, 255, 0.7f); });
  return r.toTexture("Ui/Drop");
}

bc::TexturePtr fishIcon() {
  Raster r(96, 64, 3);
  std::vector<glm::vec2> body;
  for (int i = 0; i < 40; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / 40.0f;
    body.push_back({50 + std::cos(a) * 32.0f, 32 + std::sin(a) * 18.0f});
  }
  std::vector<glm::vec2> tail = {{22, 32}, {4, 14}, {4, 50}};
  // Body and tail are both outlined before either is filled, so the body's fill hides the line
  // where the tail joins it.
  r.stroke(body, 6.0f, rgb(20, 30, 40), true);
  r.stroke(tail, 6.0f, rgb(20, 30, 40), true);
  r.fillPolygon(tail, rgb(255, 150, 40));
  r.fillPolygon(body, [](glm::vec2 p) { return mix(rgb(255, 200, 60), rgb(250, 120, 30), p.y / 64.0f); });
  r.fillCircle({70, 27}, 5, rgb(20, 20, 24));
  return r.toTexture("Ui/FishIcon");
}

// A white ring, tinted by the image it is on; with a radial fill it makes a progress ring.
bc::TexturePtr ring() {
  Raster r(128, 128, 3);
  std::vector<glm::vec2> outer = circle({64, 64}, 60, 64), inner = circle({64, 64}, 44, 64);
  // One polygon with a hole: round the outer circle and back to its first point, across to the
  // inner circle, round that the other way, and back. The crossing is walked once in each
  // direction, so it encloses no area and leaves no seam.
  std::vector<glm::vec2> band = outer;
  band.push_back(outer.front());
  band.insert(band.end(), inner.rbegin(), inner.rend());
  band.push_back(inner.back());
  r.fillPolygon(band, rgb(255, 255, 255));
  return r.toTexture("Ui/Ring");
}

bc::TexturePtr resultBackdrop() {
  Raster r(320, 180, 2);
  r.fillPolygon({{0, 0}, {320, 0}, {320, 180}, {0, 180}}, [](glm::vec2 p) {
    float k = p.y / 180.0f;
    glm::vec4 c = mix(rgb(40, 150, 205), rgb(6, 34, 74), k);
    // Light shafts from the surface.
    float ray = 0.5f + 0.5f * std::sin(p.x * 0.06f + p.y * 0.02f);
    // The shafts are strongest at the top, at most a quarter of the light colour, and fade to
    // nothing at the bottom. The y term in the sine slants them.
    return mix(c, rgb(150, 220, 245), ray * (1.0f - k) * 0.25f);
  });
  for (int i = 0; i < 18; ++i) {
    // Multiplying by a fixed step and wrapping at the picture's size scatters the bubbles without
    // a random source. Bubble 9 has x = 344, which wraps to 24, y = 506, which wraps to 146, and
    // radius 2.5.
    float x = std::fmod(37.0f * static_cast<float>(i) + 11.0f, 320.0f), y = std::fmod(53.0f * static_cast<float>(i) + 29.0f, 180.0f);
    r.fillCircle({x, y}, 1.5f + static_cast<float>(i % 4), rgb(220, 245, 255, 0.3f));
  }
  return r.toTexture("Ui/ResultBackdrop");
}

// Painted when first drawn, so a run that draws nothing never paints it.
void picture(const char* path, std::function<bc::TexturePtr()> make) {
  // The factory keeps `path` as a bare pointer, so it must outlive the registration; string
  // literals, as passed below, do. `make` is moved into the factory, which owns it from then on.
  bc::Resources::registerAsset<bc::Texture>(
      path, std::function<bc::TexturePtr()>([path, make = std::move(make)] { return bc::Texture::paintedOnUse(path, make); }));
}
}  // namespace

// Each path here matches the name its painter gives the texture; change both together.
void registerUiPictures() {
  picture("Ui/Hand", hand);
  picture("Ui/Arrow", arrow);
  picture("Ui/Marker", marker);
  picture("Ui/Coin", coin);
  picture("Ui/Clock", clockFace);
  picture("Ui/Star", star);
  picture("Ui/Drop", drop);
  picture("Ui/FishIcon", fishIcon);
  picture("Ui/ResultBackdrop", resultBackdrop);
  picture("Ui/Ring", ring);
}

}  // namespace brine::models
