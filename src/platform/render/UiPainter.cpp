/*
 * Appends UI shapes and text to a frame's vertex, index and batch lists in paint order. begin()
 * must name the frame first; until then the drawing calls return without effect. A drawing call
 * rejects empty or unseen shapes, has useBatch() pick or open a batch, adds points with vertex()
 * and joins them with triangle(), which counts them into the last batch. Points are transformed as
 * they are added and clips as they are pushed, so a later change of transform moves neither. The
 * scratch vectors are overwritten by the next shape that uses them.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// The distance field's outline sits at 128 of 255.
constexpr float kFieldPerAtlasPixel = 128.0f / 255.0f;

}  // namespace

// The font is held by reference, so it must outlive the painter.
UiPainter::UiPainter(const Font& font) : font_(font) {}

UiPainter::UiPainter(RenderFrame& frame, const Font& font) : font_(font) { begin(frame); }

// Keeps a pointer to the frame, which must stay alive while drawing goes on. Clips still on the
// stack from an earlier frame are dropped.
void UiPainter::begin(RenderFrame& frame) {
  frame_ = &frame;
  frame.uiColourUv = font_.whiteUv();
  resetTransform();
  clip_ = Clip{};
  clipStack_.clear();
}

void UiPainter::setTransform(const glm::mat3& toWindow) {
  transform_ = toWindow;
  // An exact comparison: only a true identity lets vertex(), pushClip() and unseen() skip the
  // matrix product.
  identity_ = toWindow == glm::mat3(1.0f);
}

void UiPainter::resetTransform() { setTransform(glm::mat3(1.0f)); }

// Window pixels per painting unit, as the square root of the area scale: a uniform scale of 2 has
// determinant 4 and gives 2, and scales of 1 by 4 also give 2. The floor keeps the result at 1e-6
// or more, so callers can divide by it.
float UiPainter::pixelScale() const {
  if (identity_) return 1.0f;
  float det = transform_[0][0] * transform_[1][1] - transform_[0][1] * transform_[1][0];
  return std::sqrt(std::max(std::abs(det), 1e-12f));
}

void UiPainter::pushClip(const UiRectF& r) {
  // Saved even when the new clip turns out empty, so each push pairs with one popClip().
  clipStack_.push_back(clip_);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 corner :
       {glm::vec2(r.x, r.y), glm::vec2(r.x + r.w, r.y), glm::vec2(r.x, r.y + r.h), glm::vec2(r.x + r.w, r.y + r.h)}) {
    glm::vec2 p = identity_ ? corner : glm::vec2(transform_ * glm::vec3(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Rounded outward so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21.
  glm::ivec2 a(static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)));
  glm::ivec2 b(static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y)));
  if (clip_.rect.z > 0) {
    a = glm::max(a, glm::ivec2(clip_.rect.x, clip_.rect.y));
    b = glm::min(b, glm::ivec2(clip_.rect.x + clip_.rect.z, clip_.rect.y + clip_.rect.w));
  }
  // An empty result needs its own flag, because a zero width in the rectangle means no clipping. A
  // clip pushed inside an empty one must stay empty for the same reason: its parent's zero
  // rectangle was not intersected above.
  if (clip_.empty || b.x <= a.x || b.y <= a.y) {
    clip_ = Clip{{0, 0, 0, 0}, true};
    return;
  }
  clip_ = Clip{{a.x, a.y, b.x - a.x, b.y - a.y}, false};
}

// A pop without a matching push is ignored.
void UiPainter::popClip() {
  if (clipStack_.empty()) return;
  clip_ = clipStack_.back();
  clipStack_.pop_back();
}

// Makes the last batch fit for the coming triangles, or returns false when nothing may be drawn.
// It can append a batch, so callers run it after their other rejections; otherwise batches without
// indices would pile up.
bool UiPainter::useBatch(const Texture* texture) {
  if (!frame_ || clip_.empty) return false;
  if (!texture) texture = font_.atlas().get();
  auto& batches = frame_->uiBatches;
  auto indexEnd = static_cast<std::uint32_t>(frame_->uiIndices.size());
  if (!batches.empty()) {
    const UiBatch& last = batches.back();
    // The last batch can grow only if its indices end where the list ends. Indices appended by
    // other code would otherwise fall inside its range.
    if (last.texture == texture && last.clip == clip_.rect && last.firstIndex + last.indexCount == indexEnd)
      return true;
  }
  UiBatch batch;
  batch.texture = texture;
  batch.isText = texture == font_.atlas().get();
  batch.firstIndex = indexEnd;
  batch.clip = clip_.rect;
  batches.push_back(batch);
  return true;
}

// Returns the index in the frame's whole vertex list, not one relative to the batch.
std::uint32_t UiPainter::vertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color) {
  auto index = static_cast<std::uint32_t>(frame_->uiVertices.size());
  if (!identity_) p = glm::vec2(transform_ * glm::vec3(p, 1.0f));
  frame_->uiVertices.push_back({p, uv, color});
  return index;
}

// Needs a successful useBatch() first, since the indices are counted into the last batch.
void UiPainter::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  auto& idx = frame_->uiIndices;
  idx.push_back(a);
  idx.push_back(b);
  idx.push_back(c);
  frame_->uiBatches.back().indexCount += 3;
}

// Maps a point in painting coordinates to the picture by its relative place in `r`: halfway across
// gives u = uvRect.x + uvRect.z / 2. The minimum sizes avoid a division by zero.
glm::vec2 UiPainter::uvAt(const UiRectF& r, const UiPaint& paint, glm::vec2 p) const {
  if (!paint.texture) return font_.whiteUv();
  glm::vec2 t((p.x - r.x) / std::max(r.w, 1e-6f), (p.y - r.y) / std::max(r.h, 1e-6f));
  return glm::vec2(paint.uvRect.x, paint.uvRect.y) + t * glm::vec2(paint.uvRect.z, paint.uvRect.w);
}

// Reads the frame's size, so callers test frame_ first. Under a transform it compares the bounding
// box of the four moved corners, so a rotated shape near the edge may be kept although no pixel
// shows.
bool UiPainter::unseen(const UiRectF& r) const {
  glm::vec2 lo(r.x, r.y), hi(r.x + r.w, r.y + r.h);
  if (!identity_) {
    const glm::vec2 corners[4] = {glm::vec2(transform_ * glm::vec3(r.x, r.y, 1.0f)),
                                  glm::vec2(transform_ * glm::vec3(r.x + r.w, r.y, 1.0f)),
                                  glm::vec2(transform_ * glm::vec3(r.x, r.y + r.h, 1.0f)),
                                  glm::vec2(transform_ * glm::vec3(r.x + r.w, r.y + r.h, 1.0f))};
    lo = hi = corners[0];
    for (const glm::vec2& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
  }
  // A pixel of margin: only what lies wholly beyond the clip (or the window) is left out.
  glm::vec2 areaLo(0.0f), areaHi(static_cast<float>(frame_->width), static_cast<float>(frame_->height));
  if (clip_.rect.z > 0) {
    areaLo = glm::max(areaLo, glm::vec2(clip_.rect.x, clip_.rect.y));
    areaHi = glm::min(areaHi, glm::vec2(clip_.rect.x + clip_.rect.z, clip_.rect.y + clip_.rect.w));
  }
  return hi.x < areaLo.x - 1.0f || hi.y < areaLo.y - 1.0f || lo.x > areaHi.x + 1.0f || lo.y > areaHi.y + 1.0f;
}

void UiPainter::rect(const UiRectF& r, const UiPaint& paint) {
  // The order matters: unseen() needs the frame, and useBatch() comes last because it may add a
  // batch.
  if (r.w <= 0.0f || r.h <= 0.0f || !frame_ || unseen(r) || !useBatch(paint.texture)) return;
  glm::vec2 p0(r.x, r.y), p1(r.x + r.w, r.y + r.h);
  std::uint32_t a = vertex(p0, uvAt(r, paint, p0), paint.color);
  std::uint32_t b = vertex({p1.x, p0.y}, uvAt(r, paint, {p1.x, p0.y}), paint.color);
  std::uint32_t c = vertex(p1, uvAt(r, paint, p1), paint.color);
  std::uint32_t d = vertex({p0.x, p1.y}, uvAt(r, paint, {p0.x, p1.y}), paint.color);
  triangle(a, b, c);
  triangle(a, c, d);
}

// About one segment per 3 window pixels of radius: 12 pixels give 4 segments. Radii up to 6 pixels
// get 2, and those above 45 get 16.
int UiPainter::cornerSegments(float radius) const {
  return std::clamp(static_cast<int>(std::ceil(radius * pixelScale() / 3.0f)), 2, 16);
}

void UiPainter::roundedRing(const UiRectF& r, float radius, float inset, int perCorner,
                            std::vector<glm::vec2>& out) const {
  out.clear();
  // Corners where the arc would vanish keep a sharp corner moved inward by the inset.
  float centerInset = std::max(radius, inset);
  // Radius 8 with inset 2 puts the centres 8 in from the edges and leaves an arc of 6. With radius
  // 0 and inset 2 the arc is 0, so a corner's points coincide, yet the point count stays the same
  // and rings can be joined index by index.
  float arc = std::max(radius - inset, 0.0f);
  const glm::vec2 centers[4] = {{r.x + centerInset, r.y + centerInset},
                                {r.x + r.w - centerInset, r.y + centerInset},
                                {r.x + r.w - centerInset, r.y + r.h - centerInset},
                                {r.x + centerInset, r.y + r.h - centerInset}};
  // Angles with y down: 0 points right, a quarter turn points down; clockwise on screen.
  const float starts[4] = {0.5f, 0.75f, 0.0f, 0.25f};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= perCorner; ++i) {
      float a = (starts[corner] + 0.25f * static_cast<float>(i) / static_cast<float>(perCorner)) * kTwoPi;
      out.push_back(centers[corner] + arc * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
}

// Joins the centre to each pair of neighbouring points. It relies on vertex() handing out
// consecutive indices, as the previous point is taken to be v - 1.
void UiPainter::fan(const UiRectF& r, const UiPaint& paint, const std::vector<glm::vec2>& points, glm::vec2 center,
                    bool closed) {
  std::uint32_t c = vertex(center, uvAt(r, paint, center), paint.color);
  std::uint32_t first = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::uint32_t v = vertex(points[i], uvAt(r, paint, points[i]), paint.color);
    if (i == 0)
      first = v;
    else
      triangle(c, v - 1, v);
  }
  if (closed && points.size() > 2) triangle(c, first + static_cast<std::uint32_t>(points.size()) - 1, first);
}

void UiPainter::roundedRect(const UiRectF& r, float radius, const UiPaint& paint) {
  // A larger radius would make the corner centres pass each other. With no radius left, the plain
  // rectangle is drawn, without a fringe.
  radius = std::min(radius, 0.5f * std::min(r.w, r.h));
  if (radius <= 0.0f) {
    rect(r, paint);
    return;
  }
  if (r.w <= 0.0f || r.h <= 0.0f || !frame_ || unseen(r) || !useBatch(paint.texture)) return;
  int n = cornerSegments(radius);
  // One window pixel in painting units: at scale 2 it is 0.5. The fade is centred on the true
  // edge, half inside and half outside.
  float feather = 1.0f / pixelScale();
  roundedRing(r, radius, feather * 0.5f, n, ring_);
  roundedRing(r, radius, -feather * 0.5f, n, innerRing_);  // the fringe, outside
  auto count = static_cast<std::uint32_t>(ring_.size());
  std::uint32_t base = static_cast<std::uint32_t>(frame_->uiVertices.size());
  for (const glm::vec2& p : ring_) vertex(p, uvAt(r, paint, p), paint.color);
  // The inside as three wide bands between the corners' arc ends and a small fan in each
  // corner, rather than one fan from the centre: a software rasteriser shades the blocks along
  // every edge once per triangle, and a centre fan's long slivers have many such blocks.
  const auto at = [&](int corner, int i) { return base + static_cast<std::uint32_t>(corner * (n + 1) + i); };
  const auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  };
  // Each corner holds n + 1 points, running clockwise. The bands are the top between the two upper
  // arcs, the middle from side to side, and the bottom between the two lower arcs.
  quad(at(0, 0), at(0, n), at(1, 0), at(1, n));
  quad(at(0, 0), at(1, n), at(2, 0), at(3, n));
  quad(at(2, 0), at(2, n), at(3, 0), at(3, n));
  // Fills the sliver between each arc and the chord joining its ends, which the bands leave open.
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 1; i < n; ++i) triangle(at(corner, 0), at(corner, i), at(corner, i + 1));
  // Same colour with zero alpha, so the fringe fades without shifting towards black.
  glm::vec4 clear(paint.color.r, paint.color.g, paint.color.b, 0.0f);
  std::uint32_t fringe = static_cast<std::uint32_t>(frame_->uiVertices.size());
  for (const glm::vec2& p : innerRing_) vertex(p, uvAt(r, paint, p), clear);
  // Both rings have the same count and order, so point i of one faces point i of the other; the
  // modulo closes the loop.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t j = (i + 1) % count;
    triangle(base + i, fringe + i, fringe + j);
    triangle(base + i, fringe + j, base + j);
  }
}

void UiPainter::outline(const UiRectF& r, float width, float radius, const glm::vec4& color) {
  if (width <= 0.0f || r.w <= 0.0f || r.h <= 0.0f || !frame_ || unseen(r) || !useBatch(nullptr)) return;
  // At half the shorter side the border already meets itself in the middle.
  width = std::min(width, 0.5f * std::min(r.w, r.h));
  radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.w, r.h));
  float feather = 1.0f / pixelScale();
  // A sharp corner still gets two points, since roundedRing() divides by the segment count.
  int n = radius > 0.0f ? cornerSegments(radius) : 1;
  // Four rings from the outside in: clear fringe, solid edge, solid inner edge, clear fringe.
  const float insets[4] = {-feather * 0.5f, feather * 0.5f, std::max(width - feather * 0.5f, feather * 0.5f),
                           std::max(width + feather * 0.5f, feather * 1.5f)};
  const float alphas[4] = {0.0f, 1.0f, 1.0f, 0.0f};
  glm::vec2 uv = font_.whiteUv();
  std::uint32_t rings[4];
  std::uint32_t count = 0;
  for (int k = 0; k < 4; ++k) {
    roundedRing(r, radius, insets[k], n, ring_);
    count = static_cast<std::uint32_t>(ring_.size());
    rings[k] = static_cast<std::uint32_t>(frame_->uiVertices.size());
    glm::vec4 c(color.r, color.g, color.b, color.a * alphas[k]);
    for (const glm::vec2& p : ring_) vertex(p, uv, c);
  }
  // Three strips join neighbouring rings: fade in, solid, fade out.
  for (int k = 0; k < 3; ++k) {
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t j = (i + 1) % count;
      triangle(rings[k] + i, rings[k] + j, rings[k + 1] + j);
      triangle(rings[k] + i, rings[k + 1] + j, rings[k + 1] + i);
    }
  }
}

// Crops the picture along with the rectangle instead of squeezing it. A quarter from the right of
// a 200 wide box starts at x + 150 and, with the full picture, shows u from 0.75 to 1.
void UiPainter::horizontalFill(const UiRectF& r, float amount, bool fromRight, const UiPaint& paint) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  UiRectF part = r;
  part.w = r.w * amount;
  if (fromRight) part.x = r.x + r.w - part.w;
  UiPaint cut = paint;
  cut.uvRect.z = paint.uvRect.z * amount;
  if (fromRight) cut.uvRect.x = paint.uvRect.x + paint.uvRect.z - cut.uvRect.z;
  rect(part, cut);
}

void UiPainter::verticalFill(const UiRectF& r, float amount, bool fromTop, const UiPaint& paint) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  UiRectF part = r;
  part.h = r.h * amount;
  if (!fromTop) part.y = r.y + r.h - part.h;
  UiPaint cut = paint;
  cut.uvRect.w = paint.uvRect.w * amount;
  // The bottom part of the box shows the bottom part of the picture, as v grows downward.
  if (!fromTop) cut.uvRect.y = paint.uvRect.y + paint.uvRect.w - cut.uvRect.w;
  rect(part, cut);
}

void UiPainter::radialFill(const UiRectF& r, float amount, bool clockwise, const UiPaint& paint) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
  // A full turn would need the fan closed; the plain rectangle covers the same area with two
  // triangles.
  if (amount >= 1.0f) {
    rect(r, paint);
    return;
  }
  if (!frame_ || unseen(r) || !useBatch(paint.texture)) return;
  glm::vec2 center = r.center(), half(r.w * 0.5f, r.h * 0.5f);
  // A direction at `turns` from 12 o'clock, pushed out to the rectangle's edge.
  auto edgeAt = [&](float turns) {
    float a = turns * kTwoPi;
    glm::vec2 d(std::sin(a), -std::cos(a));
    if (!clockwise) d.x = -d.x;
    // Dividing by the larger component puts the direction on a square of half side 1, which `half`
    // stretches to the box. An eighth of a turn therefore hits the corner exactly, even when the
    // box is not square.
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return center + d / m * half;
  };
  ring_.clear();
  ring_.push_back(edgeAt(0.0f));
  // Corners the pie has passed must be points of their own, or the fan would cut them off. An
  // amount of 0.3 gives points at 0, 0.125 and 0.3, so two triangles.
  for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
    if (corner < amount) ring_.push_back(edgeAt(corner));
  ring_.push_back(edgeAt(amount));
  fan(r, paint, ring_, center, false);
}

void UiPainter::text(const UiRectF& box, std::string_view text, const TextStyle& style, const glm::vec4& color,
                     const glm::vec4& outlineColor, float outlineWidth) {
  if (text.empty() || style.size <= 0.0f || !font_.hasGlyphs() || !frame_ || clip_.empty) return;
  glyphs_.clear();
  font_.layout(text, {box.x, box.y}, {box.w, box.h}, style, glyphs_);
  const bool anySeen = std::any_of(glyphs_.begin(), glyphs_.end(), [&](const GlyphQuad& g) {
    return !unseen({g.min.x, g.min.y, g.max.x - g.min.x, g.max.y - g.min.y});
  });
  // Checked before useBatch() so that text wholly out of view opens no batch.
  if (!anySeen || !useBatch(nullptr)) return;
  // Glyph quads carry the distance field's full reach; trim them to what can show (the
  // outline plus a pixel of edge), which saves most of their blended pixels.
  const float scale = style.size / font_.bakedSize();
  const glm::vec2 uvPerUnit(1.0f / (scale * static_cast<float>(font_.atlas()->width())),
                            1.0f / (scale * static_cast<float>(font_.atlas()->height())));
  auto emit = [&](const glm::vec4& c, float uvShift, float reach) {
    // With a spread of 8 atlas pixels, a glyph scale of 0.5 and no outline, 8 * 0.5 - 0 - 1 = 3
    // units come off each side at window scale 1. The texture coordinates move in by the same
    // distance, so the glyph keeps its size and place.
    float trim = std::max(font_.spread() * scale - reach - 1.0f / pixelScale(), 0.0f);
    glm::vec2 uvTrim = trim * uvPerUnit;
    for (const GlyphQuad& g : glyphs_) {
      glm::vec2 p0 = g.min + trim, p1 = g.max - trim;
      if (unseen({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y})) continue;
      glm::vec2 t0 = g.uvMin + uvTrim, t1 = g.uvMax - uvTrim;
      std::uint32_t a = vertex(p0, {t0.x + uvShift, t0.y}, c);
      std::uint32_t b = vertex({p1.x, p0.y}, {t1.x + uvShift, t0.y}, c);
      std::uint32_t d = vertex(p1, {t1.x + uvShift, t1.y}, c);
      std::uint32_t e = vertex({p0.x, p1.y}, {t0.x + uvShift, t1.y}, c);
      triangle(a, b, d);
      triangle(a, d, e);
    }
  };
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
    // The outline is the same glyphs drawn first with the distance field's threshold lowered.
    // The renderer reads the lowering from uv.x: 2 * (1 + steps) is added, 1/256 a step.
    float windowPixelsPerAtlasPixel = scale * pixelScale();
    // The window scale cancels out here: an outline of 2 at glyph scale 0.5 is 4 atlas pixels
    // under any ordinary transform.
    float atlasPixels = outlineWidth * pixelScale() / std::max(windowPixelsPerAtlasPixel, 1e-6f);
    // With a spread of 8 those 4 pixels lower the threshold by about 0.251, or 64 steps, and uv.x
    // is shifted by 130. The cap keeps the lowering under the outline level of about 0.5, beyond
    // which the whole quad would fill.
    float lowering = std::min(atlasPixels * kFieldPerAtlasPixel / font_.spread(), 0.48f);
    float steps = std::round(lowering * 256.0f);
    if (steps > 0.0f) emit(outlineColor, 2.0f * (1.0f + steps), outlineWidth);
  }
  // The glyphs themselves go last, over the outline's inner part.
  emit(color, 0.0f, 0.0f);
}

}  // namespace bc
