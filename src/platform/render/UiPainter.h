#pragma once
// Turns UI drawing into a RenderFrame's uiVertices / uiIndices / uiBatches. Consecutive draws
// with the same texture and clip share one batch; solid colour and text both come from the
// glyph atlas (its white block), so a screen of panels, buttons and labels is a few batches.
//
// Coordinates are pixels, origin top left, y down. A transform (setTransform) maps them to
// window pixels, so a canvas can paint in its reference pixels and be scaled to the window.
// Pictures' uv rects are (u, v, width, height) with v = 0 at the top row of the picture.
// Keep one painter and call begin() each frame: it reuses its scratch space.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/Widgets.h"

namespace bc {

// What a shape is filled with: a colour, optionally times a picture.
struct UiPaint {
  glm::vec4 color{1.0f};
  const Texture* texture = nullptr;  // null: the colour alone
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

class UiPainter {
 public:
  explicit UiPainter(const Font& font = Font::shared());
  UiPainter(RenderFrame& frame, const Font& font = Font::shared());

  // Starts painting into `frame` (after what it already holds); clears the clip and transform.
  void begin(RenderFrame& frame);

  // Affine map from painting coordinates to window pixels (identity by default).
  void setTransform(const glm::mat3& toWindow);
  void resetTransform();
  const glm::mat3& transform() const { return transform_; }

  // Clips later drawing to a rectangle (in painting coordinates; a rotated one clips to its
  // bounding box), within any clip already pushed.
  void pushClip(const UiRectF& rect);
  void popClip();

  void rect(const UiRectF& r, const UiPaint& paint);
  void rect(const UiRectF& r, const glm::vec4& color) { rect(r, UiPaint{color}); }
  // Corners rounded with `radius` (clamped to half the shorter side), edges anti-aliased.
  void roundedRect(const UiRectF& r, float radius, const UiPaint& paint);
  // A border `width` thick inside the rectangle's edge, following the same rounded corners.
  void outline(const UiRectF& r, float width, float radius, const glm::vec4& color);
  // The part `amount` (0..1) of the rectangle from its left edge, or from its right edge.
  void horizontalFill(const UiRectF& r, float amount, bool fromRight, const UiPaint& paint);
  // The part `amount` from its bottom edge, or from its top edge.
  void verticalFill(const UiRectF& r, float amount, bool fromTop, const UiPaint& paint);
  // A pie of `amount` turns starting at 12 o'clock, clockwise like a clock (or the other way).
  void radialFill(const UiRectF& r, float amount, bool clockwise, const UiPaint& paint);
  // Text laid out in `box`; an outline of `outlineWidth` pixels goes around every glyph.
  void text(const UiRectF& box, std::string_view text, const TextStyle& style, const glm::vec4& color,
            const glm::vec4& outlineColor = glm::vec4(0.0f), float outlineWidth = 0.0f);

  const Font& font() const { return font_; }

 private:
  bool useBatch(const Texture* texture);
  // Whether a rectangle lies wholly outside the clip and the window, so it could not colour a
  // pixel (the slanted stripes of a band are mostly such squares).
  bool unseen(const UiRectF& r) const;
  std::uint32_t vertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color);
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  glm::vec2 uvAt(const UiRectF& r, const UiPaint& paint, glm::vec2 p) const;
  // The outline of a rounded rectangle moved `inset` inward (negative: outward), clockwise from
  // the top-left corner, `perCorner` + 1 points a corner.
  void roundedRing(const UiRectF& r, float radius, float inset, int perCorner, std::vector<glm::vec2>& out) const;
  int cornerSegments(float radius) const;
  void fan(const UiRectF& r, const UiPaint& paint, const std::vector<glm::vec2>& points, glm::vec2 center, bool closed);
  float pixelScale() const;

  struct Clip {
    glm::ivec4 rect{0, 0, 0, 0};  // window pixels; width 0 = no clipping
    bool empty = false;           // nothing inside: drawing is dropped
  };

  const Font& font_;
  RenderFrame* frame_ = nullptr;
  glm::mat3 transform_{1.0f};
  bool identity_ = true;
  Clip clip_;
  std::vector<Clip> clipStack_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<glm::vec2> ring_, innerRing_;
};

}  // namespace bc
