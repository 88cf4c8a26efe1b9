/*
 * Turns simple shapes into smoothed pixels. Each shape supplies a bounding box and a function
 * giving the signed distance to its edge, negative inside; paint walks the box, converts distance
 * into coverage, and blend mixes the colour into the float pixels. An arc is sampled into points
 * and drawn as a polyline. Nothing is kept between calls except the pixels, so later shapes lie
 * over earlier ones until toTexture converts the result to bytes.
 */
#include "content/pictures/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brine::pictures {
namespace {
constexpr float kPi = 3.14159265358979f;

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float& along) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point on the segment, which is what gives lines round ends. A
  // segment of zero length reports 0, so a line from a point to itself comes out as a dot.
  along = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * along));
}
}  // namespace

glm::vec4 shade(const glm::vec4& colour, float amount) {
  const glm::vec3 target = amount >= 0.0f ? glm::vec3(1.0f) : glm::vec3(0.0f);
  // The amount is limited to a full mix, and alpha is left alone. For example, -0.3 keeps 70
  // percent of each colour channel.
  const float t = std::clamp(std::abs(amount), 0.0f, 1.0f);
  return {glm::mix(glm::vec3(colour), target, t), colour.a};
}

// Sizes below 1 become 1, so there is at least one pixel. The pixel buffer's size uses the two
// members, so they must stay declared before it.
PictureCanvas::PictureCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, glm::vec4(0.0f)) {}

// Needs x and y inside the canvas, as it does no check; paint clips before calling.
void PictureCanvas::blend(int x, int y, const glm::vec4& colour, float coverage) {
  const float a = colour.a * coverage;
  if (a <= 0.0f) return;
  glm::vec4& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const float outA = a + dst.a * (1.0f - a);
  if (outA <= 0.0f) return;
  // Dividing by the resulting alpha keeps the stored colour unmultiplied. Opaque red at half
  // coverage over an empty pixel stays pure red with alpha 0.5; without the division it would turn
  // dark at the edge.
  const glm::vec3 rgbOut = (glm::vec3(colour) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
  dst = {rgbOut, outA};
}

template <class Distance>
void PictureCanvas::paint(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, Distance distance) {
  // The box grows by a pixel for the soft edge and is then cut to the canvas. A shape wholly
  // outside gives an empty range, so the loops do nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1.0f)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x + 1.0f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y + 1.0f)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Distance is measured at the pixel's centre: -0.5 or less is full coverage, 0 is half, and
      // 0.5 or more is none.
      const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      if (coverage > 0.0f) blend(x, y, colour, coverage);
    }
}

void PictureCanvas::circle(glm::vec2 c, float r, const glm::vec4& colour) {
  paint(c - glm::vec2(r), c + glm::vec2(r), colour, [&](glm::vec2 p) { return glm::length(p - c) - r; });
}

void PictureCanvas::ring(glm::vec2 c, float r, float thickness, const glm::vec4& colour) {
  const float half = thickness * 0.5f;
  paint(c - glm::vec2(r + half), c + glm::vec2(r + half), colour,
        [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - half; });
}

void PictureCanvas::ellipse(glm::vec2 c, glm::vec2 radii, float angleDegrees, const glm::vec4& colour) {
  const float a = angleDegrees * kPi / 180.0f;
  const float cs = std::cos(a), sn = std::sin(a);
  // The longer radius is used in both directions so that the box holds the ellipse at any turn.
  const float reach = std::max(radii.x, radii.y);
  const float small = std::max(0.5f, std::min(radii.x, radii.y));
  paint(c - glm::vec2(reach), c + glm::vec2(reach), colour, [&](glm::vec2 p) {
    const glm::vec2 d = p - c;
    const glm::vec2 local(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
    // Scaled distance: exact on the axes and close enough elsewhere for a one-pixel edge.
    const float k = glm::length(local / radii);
    // Multiplying by the shorter radius turns the ratio back into pixels. With radii 10 and 5, a
    // point 6 along the short axis gives (1.2 - 1) * 5 = 1.
    return (k - 1.0f) * small;
  });
}

void PictureCanvas::line(glm::vec2 a, glm::vec2 b, float widthA, float widthB, const glm::vec4& colour) {
  const float reach = std::max(widthA, widthB) * 0.5f;
  paint(glm::min(a, b) - glm::vec2(reach), glm::max(a, b) + glm::vec2(reach), colour, [&](glm::vec2 p) {
    float along = 0.0f;
    const float d = segmentDistance(p, a, b, along);
    // The width follows the position along the segment: from 10 to 4 it is 7 halfway, so the edge
    // lies 3.5 from the middle line.
    return d - (widthA + (widthB - widthA) * along) * 0.5f;
  });
}

void PictureCanvas::polyline(std::span<const glm::vec2> points, float width, const glm::vec4& colour) {
  if (points.size() < 2) return;
  glm::vec2 mn = points[0], mx = points[0];
  for (glm::vec2 p : points) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  const float half = width * 0.5f;
  // One pass over the union, so overlapping joints do not darken a translucent line.
  paint(mn - glm::vec2(half), mx + glm::vec2(half), colour, [&](glm::vec2 p) {
    float best = 1e9f, along = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) best = std::min(best, segmentDistance(p, points[i - 1], points[i], along));
    return best - half;
  });
}

void PictureCanvas::roundedBox(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& colour) {
  const glm::vec2 centre = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  // The radius cannot exceed half the shorter side. `min` must not lie beyond `max` on either
  // axis, since a negative half-size would give std::clamp a reversed range.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  paint(min, max, colour, [&](glm::vec2 p) {
    // Distances are taken to an inner box shrunk by the radius. Two pixels outside the middle of
    // the right side with r = 10, q.x is 12 and the result is 12 - 10 = 2.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

void PictureCanvas::polygon(std::span<const glm::vec2> pts, const glm::vec4& colour) {
  if (pts.size() < 3) return;
  glm::vec2 mn = pts[0], mx = pts[0];
  for (glm::vec2 p : pts) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  paint(mn, mx, colour, [&](glm::vec2 p) {
    float best = 1e9f, along = 0.0f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      best = std::min(best, segmentDistance(p, pts[j], pts[i], along));
      // Counts crossings of a ray to the right; an odd count means inside. The two ends must lie
      // on different sides of p.y, so horizontal edges are skipped and the division is never by
      // zero.
      if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
          p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        inside = !inside;
    }
    return inside ? -best : best;
  });
}

void PictureCanvas::arc(glm::vec2 c, float r, float fromDegrees, float toDegrees, float thickness, const glm::vec4& colour) {
  // One step per 6 degrees, at least 6: a 210 degree arc gets 35 steps and 36 points.
  const int steps = std::max(6, static_cast<int>(std::abs(toDegrees - fromDegrees) / 6.0f));
  std::vector<glm::vec2> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
    points.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
  }
  polyline(points, thickness, colour);
}

bc::TexturePtr PictureCanvas::toTexture(const std::string& name) const {
  auto texture = std::make_shared<bc::Texture>(width_, height_);
  texture->name = name;
  std::vector<std::uint8_t>& out = texture->pixels();
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const glm::vec4 c = glm::clamp(pixels_[i], glm::vec4(0.0f), glm::vec4(1.0f));
    // Rounds to the nearest byte, so 0.5 becomes 128. The texture's buffer must hold four bytes
    // per pixel in the same row order.
    for (int k = 0; k < 4; ++k) out[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
  }
  return texture;
}

}  // namespace brine::pictures
