#pragma once
// A small painter for the game's procedural pictures: anti-aliased circles, ellipses, thick
// lines, rounded boxes and polygons blended over a transparent RGBA canvas, in pixels with the
// origin at the top left. Every shape's edge is smoothed over one pixel from its signed
// distance, so pictures stay clean when the UI scales them down to phone size.
#include <glm/glm.hpp>
#include <span>
#include <string>

#include "platform/render/Texture.h"

namespace brine::pictures {

class PictureCanvas {
 public:
  PictureCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void circle(glm::vec2 centre, float radius, const glm::vec4& colour);
  // `ring` draws only a band `thickness` wide centred on the radius.
  void ring(glm::vec2 centre, float radius, float thickness, const glm::vec4& colour);
  // An ellipse turned by `angleDegrees` (clockwise on screen).
  void ellipse(glm::vec2 centre, glm::vec2 radii, float angleDegrees, const glm::vec4& colour);
  // A line with round ends, `widthA` thick at `a` and `widthB` at `b`.
  void line(glm::vec2 a, glm::vec2 b, float widthA, float widthB, const glm::vec4& colour);
  void line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& colour) { line(a, b, width, width, colour); }
  // A polyline through `points`, each segment a round-ended line.
  void polyline(std::span<const glm::vec2> points, float width, const glm::vec4& colour);
  void roundedBox(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& colour);
  // A filled polygon (either winding, may be concave).
  void polygon(std::span<const glm::vec2> points, const glm::vec4& colour);
  // An arc of a circle from `fromDegrees` to `toDegrees` (0 = +x, growing clockwise on screen).
  void arc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float thickness, const glm::vec4& colour);

  const glm::vec4& pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // Straight-alpha RGBA8, rows top first.
  bc::TexturePtr toTexture(const std::string& name) const;

 private:
  template <class Distance>
  void paint(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, Distance distance);
  void blend(int x, int y, const glm::vec4& colour, float coverage);

  int width_;
  int height_;
  std::vector<glm::vec4> pixels_;  // straight alpha, 0..1
};

// A colour from 0..255 components.
constexpr glm::vec4 rgb(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}
// The colour lightened (amount > 0) toward white or darkened (amount < 0) toward black.
glm::vec4 shade(const glm::vec4& colour, float amount);

}  // namespace brine::pictures
