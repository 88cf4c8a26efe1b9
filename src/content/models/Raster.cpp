/*
 * Paints shapes into a grid of samples finer than the picture, then averages each block of samples
 * into one pixel. Ellipses, circles and strokes are all reduced to polygons, and the polygon fill
 * alone decides which samples are covered and hands them to the blend. Callers work in picture
 * pixels; the fill scales them to samples. Later shapes go over earlier ones, and making a texture
 * leaves the samples as they are, so painting can go on afterwards.
 */
#include "content/models/Raster.h"

#include <algorithm>
#include <cmath>

namespace brine::models {

Raster::Raster(int width, int height, int supersample)
    : width_(std::max(1, width)), height_(std::max(1, height)), ss_(std::max(1, supersample)) {
  sw_ = width_ * ss_;
  sh_ = height_ * ss_;
  samples_.assign(static_cast<std::size_t>(sw_) * static_cast<std::size_t>(sh_), glm::vec4(0.0f));
}

// There is no bounds check here: fillPolygon clips x and y first. Half-opaque white over a clear
// sample stores 0.5 in all four channels, and a second coat gives 0.75.
void Raster::blend(int x, int y, const glm::vec4& c) {
  glm::vec4& dst = samples_[static_cast<std::size_t>(y) * static_cast<std::size_t>(sw_) + static_cast<std::size_t>(x)];
  float a = std::clamp(c.a, 0.0f, 1.0f);
  glm::vec4 src(glm::vec3(c) * a, a);
  dst = src + dst * (1.0f - a);
}

void Raster::fillPolygon(const std::vector<glm::vec2>& pts, const Paint& paint) {
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (const auto& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float s = static_cast<float>(ss_);
  int y0 = std::max(0, static_cast<int>(std::floor(minY * s)));
  int y1 = std::min(sh_ - 1, static_cast<int>(std::ceil(maxY * s)));
  std::vector<float> xs;
  for (int sy = y0; sy <= y1; ++sy) {
    float y = (static_cast<float>(sy) + 0.5f) / s;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      // Each edge includes its lower y and excludes its upper one, so a corner on the scanline is
      // not counted twice where the outline passes through it. Level edges never match, which also
      // keeps the division from being by zero.
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A sample counts when its centre lies in the span: at 3 samples per pixel, crossings at 1.0
      // and 2.0 give samples 3 to 5, exactly pixel 1.
      int x0 = std::max(0, static_cast<int>(std::ceil(xs[i] * s - 0.5f)));
      int x1 = std::min(sw_ - 1, static_cast<int>(std::floor(xs[i + 1] * s - 0.5f)));
      for (int sx = x0; sx <= x1; ++sx) blend(sx, sy, paint({(static_cast<float>(sx) + 0.5f) / s, y}));
    }
  }
}

void Raster::fillPolygon(const std::vector<glm::vec2>& pts, const glm::vec4& colour) {
  fillPolygon(pts, [&](glm::vec2) { return colour; });
}

void Raster::fillEllipse(glm::vec2 c, glm::vec2 r, const Paint& paint) {
  std::vector<glm::vec2> pts;
  const int n = std::clamp(static_cast<int>((r.x + r.y) * 1.5f), 16, 160);
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(c + glm::vec2(std::cos(a) * r.x, std::sin(a) * r.y));
  }
  fillPolygon(pts, paint);
}

void Raster::fillCircle(glm::vec2 centre, float radius, const glm::vec4& colour) {
  fillEllipse(centre, {radius, radius}, [&](glm::vec2) { return colour; });
}

void Raster::stroke(const std::vector<glm::vec2>& pts, float width, const glm::vec4& colour, bool closed) {
  if (pts.size() < 2) return;
  const float h = width * 0.5f;
  const std::size_t n = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    glm::vec2 d = b - a;
    float len = glm::length(d);
    // Repeated points have no direction, and dividing by their length would break the normal.
    if (len < 1e-4f) continue;
    glm::vec2 nrm = glm::vec2(-d.y, d.x) / len * h;
    fillPolygon({a + nrm, b + nrm, b - nrm, a - nrm}, colour);
    fillCircle(b, h, colour);
  }
  if (!closed) fillCircle(pts[0], h, colour);
}

bc::TexturePtr Raster::toTexture(std::string_view name) const {
  auto tex = std::make_shared<bc::Texture>(width_, height_);
  tex->name = name;
  auto& px = tex->pixels();
  const float count = static_cast<float>(ss_ * ss_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      glm::vec4 sum(0.0f);
      for (int j = 0; j < ss_; ++j)
        for (int i = 0; i < ss_; ++i)
          sum += samples_[static_cast<std::size_t>(y * ss_ + j) * static_cast<std::size_t>(sw_) +
                          static_cast<std::size_t>(x * ss_ + i)];
      sum /= count;
      // Averaging comes before dividing by alpha, so clear samples don't darken edges: 3 of 9
      // samples in opaque red give full red with alpha 85.
      glm::vec3 straight = sum.a > 1e-5f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
      px[o + 0] = static_cast<std::uint8_t>(std::clamp(straight.r, 0.0f, 1.0f) * 255.0f + 0.5f);
      px[o + 1] = static_cast<std::uint8_t>(std::clamp(straight.g, 0.0f, 1.0f) * 255.0f + 0.5f);
      px[o + 2] = static_cast<std::uint8_t>(std::clamp(straight.b, 0.0f, 1.0f) * 255.0f + 0.5f);
      px[o + 3] = static_cast<std::uint8_t>(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  tex->markChanged();
  return tex;
}

}  // namespace brine::models
