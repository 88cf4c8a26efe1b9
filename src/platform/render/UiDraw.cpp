/*
 * Turns the canvases' widget trees, and the queued immediate labels, into painter calls for the
 * frame. Each canvas is walked depth first, a node before its children, and the focus ring follows
 * the last canvas. A node with a UiRect sets its own transform before it draws, so a parent's
 * scale or rotation is not passed down; a scroll view's clip does hold for its whole subtree. Both
 * passes share one painter and start it on the frame with begin().
 */
#include "platform/render/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/UiPainter.h"

namespace bc {
namespace {

// Applies to Text widgets only; the immediate labels keep their own font size.
float gTextScale = 1.0f;

UiPainter& painter() {
  static UiPainter p;
  return p;
}

TextStyle styleFor(const Text& t) {
  TextStyle s;
  s.size = t.fontSize * gTextScale;
  s.style = t.display ? FontStyle::Display : t.bold ? FontStyle::Bold : FontStyle::Regular;
  s.wrap = t.wrap;
  s.lineSpacing = t.lineSpacing;
  // The alignment value counts through a three by three grid row by row: 5 gives column 2 and row
  // 1.
  int a = static_cast<int>(t.alignment);
  s.alignX = static_cast<TextAlignX>(a % 3);
  s.alignY = static_cast<TextAlignY>(a / 3);
  return s;
}

// Canvas reference pixels to window pixels, with the widget's scale and rotation about its pivot.
glm::mat3 widgetTransform(float canvasScale, const UiRect& r) {
  glm::mat3 m(1.0f);
  m[0][0] = m[1][1] = canvasScale;
  if (r.scale == glm::vec2(1.0f) && r.rotationDeg == 0.0f) return m;
  glm::mat3 toPivot(1.0f), back(1.0f), rot(1.0f), scale(1.0f);
  toPivot[2] = glm::vec3(r.pivotPoint, 1.0f);
  back[2] = glm::vec3(-r.pivotPoint, 1.0f);
  // UI y runs down, so a positive z angle (counter-clockwise seen from the front) turns the
  // other way on the page.
  float a = -r.rotationDeg * kDegToRad;
  rot[0] = glm::vec3(std::cos(a), std::sin(a), 0.0f);
  rot[1] = glm::vec3(-std::sin(a), std::cos(a), 0.0f);
  scale[0][0] = r.scale.x;
  scale[1][1] = r.scale.y;
  // Read from right to left: move the pivot to the origin, scale, rotate, move back, then apply
  // the canvas scale. With canvas scale 2, pivot (100, 50), widget scale 1.5 and no rotation, the
  // point (110, 50) becomes (115, 50) and lands on (230, 100).
  return m * toPivot * rot * scale * back;
}

// The tint comes from the first active Selectable on the same object that names this image as its
// target graphic; without one, white leaves the image's colour unchanged.
glm::vec4 tintFor(const Image& img) {
  for (const auto& c : img.gameObject().components())
    if (auto* s = dynamic_cast<Selectable*>(c.get()))
      if (s->targetGraphic.get() == &img && s->isActiveAndEnabled()) return s->currentTint();
  return glm::vec4(1.0f);
}

void paintImage(UiPainter& p, const Image& img, const UiRectF& r) {
  glm::vec4 color = img.color * tintFor(img);
  // An image with no visible fill goes on only for its outline; without one, stripes and edge
  // marks are skipped too.
  if (color.a <= 0.0f && img.outlineWidth <= 0.0f) return;
  UiPaint paint{color, img.sprite.get()};
  UiRectF box = r;
  if (img.preserveAspect && img.sprite && img.sprite->height() > 0 && r.h > 0) {
    float aspect = static_cast<float>(img.sprite->width()) / static_cast<float>(img.sprite->height());
    // The sprite is fitted inside the rect and centred: a square sprite in a 200 by 100 rect
    // becomes 100 wide and moves 50 to the right.
    if (r.w / r.h > aspect) {
      box.w = r.h * aspect;
      box.x = r.x + (r.w - box.w) * 0.5f;
    } else {
      box.h = r.w / aspect;
      box.y = r.y + (r.h - box.h) * 0.5f;
    }
  }
  if (color.a > 0.0f) {
    switch (img.fill) {
      case ImageFill::None:
        if (img.cornerRadius > 0.0f) p.roundedRect(box, img.cornerRadius, paint);
        else p.rect(box, paint);
        break;
      case ImageFill::Horizontal: p.horizontalFill(box, clamp01(img.fillAmount), img.fillFromEnd, paint); break;
      case ImageFill::Vertical: p.verticalFill(box, clamp01(img.fillAmount), img.fillFromEnd, paint); break;
      case ImageFill::Radial360: p.radialFill(box, clamp01(img.fillAmount), img.fillClockwise, paint); break;
    }
  }
  if (img.stripeSpacing > 0.0f && img.stripeColor.a > 0.0f) {
    // Slanted stripes tell a band apart by pattern as well as colour.
    p.pushClip(box);
    float w = img.stripeSpacing * 0.4f;
    // Each stripe is a staircase of small squares that moves right as far as it goes down, so the
    // first must start a box height left of the box to cover the lower left corner. Spacing 10
    // gives squares of 4. The clip cuts off what sticks out.
    for (float x = box.x - box.h; x < box.x + box.w; x += img.stripeSpacing)
      for (float y = 0; y < box.h; y += w) p.rect({x + y, box.y + y, w, w}, img.stripeColor);
    p.popClip();
  }
  if (img.outlineWidth > 0.0f && img.outlineColor.a > 0.0f) p.outline(box, img.outlineWidth, img.cornerRadius, img.outlineColor);
  if (img.edgeMarkReach > 0.0f && img.edgeMarkColor.a > 0.0f) {
    // A dark rim under each tick keeps it apart from a light fill as well as a dark one.
    constexpr float kTick = 3.0f, kRim = 1.5f;
    const float left = box.x - img.edgeMarkReach, width = box.w + 2.0f * img.edgeMarkReach;
    const glm::vec4 rim{0.04f, 0.09f, 0.16f, 0.9f * img.edgeMarkColor.a};
    // One tick lies on the top edge and one on the bottom, each centred on its edge and reaching
    // past both sides: width 20 with reach 4 gives ticks 28 wide.
    for (float y : {box.y, box.y + box.h}) {
      p.rect({left - kRim, y - kTick * 0.5f - kRim, width + 2.0f * kRim, kTick + 2.0f * kRim}, rim);
      p.rect({left, y - kTick * 0.5f, width, kTick}, img.edgeMarkColor);
    }
  }
}

void paintText(UiPainter& p, const Text& t, const UiRectF& r) {
  if (t.text.empty() || t.color.a <= 0.0f) return;
  p.text(r, t.text, drawnTextStyle(p.font(), t, r), t.color, t.outlineColor, t.outlineWidth);
}

void paintCaret(UiPainter& p, const InputField& f) {
  if (!f.caretVisible()) return;
  const Text* t = f.textComponent.get();
  if (!t) return;
  const UiRect* tr = t->gameObject().getComponent<UiRect>();
  if (!tr) return;
  TextStyle s = styleFor(*t);
  glm::vec2 m = p.font().measure(t->text, s);
  float h = s.size * 1.1f;
  p.rect({tr->rect.x + m.x + 2.0f, tr->rect.y + (tr->rect.h - h) * 0.5f, 2.5f, h}, t->color);
}

void paintNode(UiPainter& p, GameObject& o, float canvasScale) {
  // Returning here drops the whole subtree, so the children of an inactive object are not visited.
  if (!o.activeSelf()) return;
  UiRect* r = o.getComponent<UiRect>();
  ScrollView* scroll = nullptr;
  if (r) {
    p.setTransform(widgetTransform(canvasScale, *r));
    for (const auto& c : o.components()) {
      Component* comp = c.get();
      if (auto* img = dynamic_cast<Image*>(comp)) paintImage(p, *img, r->rect);
      else if (auto* txt = dynamic_cast<Text*>(comp)) paintText(p, *txt, r->rect);
      else if (auto* sv = dynamic_cast<ScrollView*>(comp)) scroll = sv;
    }
    if (auto* f = o.getComponent<InputField>()) paintCaret(p, *f);
    // Pushed only after the node's own images, text and caret, so the clip limits the children
    // alone.
    if (scroll) p.pushClip(r->rect);
  }
  for (int i = 0; i < o.childCount(); ++i) paintNode(p, *o.child(i), canvasScale);
  if (scroll) {
    // The children have left their own transforms in the painter, so this node's is set again
    // before its clip is popped. A scroll view is only found when r is set, so r is not null here.
    p.setTransform(widgetTransform(canvasScale, *r));
    p.popClip();
  }
}

// The keyboard and pad focus: a gold ring with a dark rim a little outside the control, so it
// reads on the pale sky, the dark sea and on buttons of any colour alike.
void paintFocusRing(UiPainter& p, const UiSystem& ui) {
  const FocusNavigator& focus = ui.focus();
  if (!focus.ringVisible()) return;
  UiRectF box, clip;
  if (!focus.focusedRect(box, &clip)) return;
  const Selectable& s = *focus.focused();
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &s.gameObject(); o && !canvas; o = o->parent()) canvas = o->getComponent<Canvas>();
  if (!canvas) return;
  // Only the canvas scale is applied, without the widget's own scale and rotation.
  glm::mat3 m(1.0f);
  m[0][0] = m[1][1] = canvas->scaleFactor;
  p.setTransform(m);
  const float radius = s.targetGraphic ? s.targetGraphic->cornerRadius : 0.0f;
  const auto grown = [&](float by) { return UiRectF{box.x - by, box.y - by, box.w + 2.0f * by, box.h + 2.0f * by}; };
  // The clip is widened by 12 because the ring reaches 9 outside the control and would otherwise
  // be cut where the control touches the clip's edge.
  p.pushClip({clip.x - 12.0f, clip.y - 12.0f, clip.w + 24.0f, clip.h + 24.0f});
  p.outline(grown(9.0f), 9.0f, radius + 9.0f, {0.02f, 0.08f, 0.16f, 0.85f});
  p.outline(grown(6.0f), 4.0f, radius + 6.0f, {1.0f, 0.85f, 0.3f, 1.0f});
  p.popClip();
}

}  // namespace

void setTextScale(float scale) { gTextScale = std::clamp(scale, 0.5f, 2.0f); }
float textScale() { return gTextScale; }

TextStyle drawnTextStyle(const Font& font, const Text& t, const UiRectF& box) {
  TextStyle s = styleFor(t);
  // The last argument is 40 percent of the size but at least 8: size 30 gives 12, while size 15
  // gives 8 instead of 6.
  if (t.shrinkToFit) s.size = font.fitSize(t.text, {box.w, box.h}, s, std::max(8.0f, s.size * 0.4f));
  return s;
}

void paintCanvases(UiSystem& ui, RenderFrame& frame, const Screen&) {
  UiPainter& p = painter();
  p.begin(frame);
  for (Canvas* c : ui.canvases()) {
    if (!c->gameObject().activeInHierarchy()) continue;
    paintNode(p, c->gameObject(), c->scaleFactor);
  }
  paintFocusRing(p, ui);
}

void paintGuiLabels(RenderFrame& frame, const Screen&) {
  // The queue is only read here, not emptied.
  auto& labels = Gui::queued();
  if (labels.empty()) return;
  UiPainter& p = painter();
  p.begin(frame);
  for (const auto& l : labels) {
    TextStyle s;
    s.size = l.fontSize;
    int a = static_cast<int>(l.alignment);
    s.alignX = static_cast<TextAlignX>(a % 3);
    s.alignY = static_cast<TextAlignY>(a / 3);
    p.text(l.rect, l.text, s, l.color);
  }
}

}  // namespace bc
