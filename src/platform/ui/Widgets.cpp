/*
 * Holds the widgets' own behaviour: pointer and text input change a value, a scroll offset or a
 * string, and listeners are told. Pointer handlers take canvas points and measure them against
 * rects from an earlier layout. lateUpdate() then copies the state of sliders and input fields
 * onto the objects that show it; the anchors a slider writes there take effect at the next layout.
 * Listeners are called through guarded() and may change the lists they are in, so a list is either
 * copied first or walked by index with its size checked again.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"

namespace bc {

namespace {
// Built on first use, so a canvas made during static initialisation finds it ready.
std::vector<Canvas*>& canvasList() {
  static auto* list = new std::vector<Canvas*>;  // outlives every component
  return *list;
}
}  // namespace

Canvas::Canvas() { canvasList().push_back(this); }
Canvas::~Canvas() { std::erase(canvasList(), this); }
const std::vector<Canvas*>& Canvas::all() { return canvasList(); }


void UiRect::stretch(float inset) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  // The size is added to the anchors' span: an inset of 10 in a parent 400 wide gives 400 - 20 =
  // 380, centred, which leaves 10 on both sides.
  size = glm::vec2(-2.0f * inset);
  transform().setLocalPosition(glm::vec3(0.0f));
}

void UiRect::place(glm::vec2 anchor, glm::vec2 pos, glm::vec2 sz, glm::vec2 piv) {
  // Equal anchors span nothing, so `sz` is the full size and `pos` is the pivot's offset from the
  // anchor point.
  anchorMin = anchorMax = anchor;
  pivot = piv;
  size = sz;
  transform().setLocalPosition(glm::vec3(pos, 0.0f));
}

glm::vec4 Selectable::currentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Copy: a listener may change the list (or destroy the button's scene).
  auto listeners = onClick;
  for (auto& fn : listeners)
    if (fn) guarded(&gameObject(), "onClick listener", fn);
}

void Button::pointerUp(glm::vec2 p, bool inside) {
  // Read before the base class clears it; a release that had no press here must not click.
  bool was = pressed_;
  Selectable::pointerUp(p, inside);
  if (was && inside) click();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A range with min above max works: min 10, max 0 and value
  // 2.5 give 0.75.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
  // std::clamp needs its lower bound first, and minValue may be the larger of the two.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
}

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  // Compares what was stored after clamping and rounding: a whole-number slider dragged from 3.1
  // to 3.4 stays at 3 and tells nobody.
  if (value_ != before) {
    // By index over the list as it stood: a listener may add to it, and this runs every frame
    // of a drag, so it must not copy. Destruction waits for the end of the frame.
    std::size_t n = onValueChanged.size();
    for (std::size_t i = 0; i < n && i < onValueChanged.size(); ++i)
      if (onValueChanged[i]) guarded(&gameObject(), "onValueChanged listener", [&] { onValueChanged[i](value_); });
  }
}

// Canvas y runs down, so BottomToTop inverts it: a rect at y 100 with height 200, touched at y
// 150, gives 1 - 0.25 = 0.75, or 7.5 on a 0 to 10 slider. Without a laid-out rect the current
// value is returned. Rounding is left to setValue().
float Slider::valueAt(glm::vec2 p) const {
  const UiRect* r = gameObject().getComponent<UiRect>();
  if (!r || r->rect.w <= 0 || r->rect.h <= 0) return value_;
  float t = 0.0f;
  switch (direction) {
    case SliderDirection::LeftToRight: t = (p.x - r->rect.x) / r->rect.w; break;
    case SliderDirection::RightToLeft: t = 1.0f - (p.x - r->rect.x) / r->rect.w; break;
    case SliderDirection::BottomToTop: t = 1.0f - (p.y - r->rect.y) / r->rect.h; break;
    case SliderDirection::TopToBottom: t = (p.y - r->rect.y) / r->rect.h; break;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  return minValue + (maxValue - minValue) * t;
}

namespace {
void fire(GameObject& object, const char* callback, const std::vector<std::function<void()>>& list) {
  // Listeners added during the run wait for the next event; the second test in the loop covers a
  // list that became shorter.
  std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i)
    if (list[i]) guarded(&object, callback, list[i]);
}
}  // namespace

void Slider::pointerDown(glm::vec2 p) {
  Selectable::pointerDown(p);
  // Runs before the value jumps to the pointer, so these listeners still see the old value. onDrag
  // listeners run after the change.
  fire(gameObject(), "onPointerDown listener", onPointerDown);
  setValue(valueAt(p));
}
void Slider::pointerDrag(glm::vec2 p) {
  setValue(valueAt(p));
  fire(gameObject(), "onDrag listener", onDrag);
}
void Slider::pointerUp(glm::vec2 p, bool inside) {
  Selectable::pointerUp(p, inside);
  fire(gameObject(), "onPointerUp listener", onPointerUp);
}

void Slider::lateUpdate() {
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  // BottomToTop counts as reversed because y runs down. At t 0.3 a reversed fill spans anchors 0.7
  // to 1 and the handle sits at 0.7, matching valueAt().
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  if (GameObject* fill = fillRect.get())
    if (auto* r = fill->getComponent<UiRect>()) {
      if (!vertical) {
        r->anchorMin = {reversed ? 1.0f - t : 0.0f, 0.0f};
        r->anchorMax = {reversed ? 1.0f : t, 1.0f};
      } else {
        r->anchorMin = {0.0f, reversed ? 1.0f - t : 0.0f};
        r->anchorMax = {1.0f, reversed ? 1.0f : t};
      }
    }
  if (GameObject* handle = handleRect.get())
    if (auto* r = handle->getComponent<UiRect>()) {
      float a = reversed ? 1.0f - t : t;
      if (!vertical) {
        r->anchorMin = {a, 0.0f};
        r->anchorMax = {a, 1.0f};
      } else {
        r->anchorMin = {0.0f, a};
        r->anchorMax = {1.0f, a};
      }
    }
}

// --- scroll view ---

namespace {
struct ScrollGeometry {
  UiRect* view = nullptr;
  UiRect* content = nullptr;
  glm::vec2 range{0.0f};  // how far the content can move on each axis
};
// Without a viewport object the scroll view itself is the window. Content 1000 wide in a view 400
// wide can move 600; content that fits can move 0.
ScrollGeometry geometry(const ScrollView& s) {
  ScrollGeometry g;
  GameObject* vp = s.viewport.get() ? s.viewport.get() : &s.gameObject();
  g.view = vp->getComponent<UiRect>();
  if (GameObject* c = s.content.get()) g.content = c->getComponent<UiRect>();
  if (g.view && g.content)
    g.range = glm::max(glm::vec2(g.content->rect.w - g.view->rect.w, g.content->rect.h - g.view->rect.h), glm::vec2(0.0f));
  return g;
}
}  // namespace

// The content's offset runs from 0 down to minus the range. With a horizontal range of 600, x =
// -150 reads 0.25; with a vertical range of 300, y = -75 reads 0.75. An axis that cannot move
// reads as its start: left or top.
glm::vec2 ScrollView::normalizedPosition() const {
  ScrollGeometry g = geometry(*this);
  if (!g.content || !g.view) return glm::vec2(0.0f);
  glm::vec3 p = g.content->transform().localPosition();
  glm::vec2 n(0.0f);
  if (g.range.x > 0) n.x = std::clamp(-p.x / g.range.x, 0.0f, 1.0f);
  // Vertical 1 is the top: content at offset 0.
  if (g.range.y > 0) n.y = std::clamp(1.0f + p.y / g.range.y, 0.0f, 1.0f);
  else n.y = 1.0f;
  return n;
}

// Needs a layout made beforehand: with rects still empty the range is 0 and the content goes to
// offset 0 whatever `n` is. Moves both axes, whatever the horizontal and vertical flags say.
void ScrollView::setNormalizedPosition(glm::vec2 n) {
  ScrollGeometry g = geometry(*this);
  if (!g.content) return;
  n = glm::clamp(n, glm::vec2(0.0f), glm::vec2(1.0f));
  glm::vec3 p = g.content->transform().localPosition();
  p.x = -n.x * g.range.x;
  p.y = -(1.0f - n.y) * g.range.y;
  g.content->transform().setLocalPosition(p);
}

void ScrollView::pointerDown(glm::vec2 p) {
  Selectable::pointerDown(p);
  lastPointer_ = p;
  dragging_ = true;
}
void ScrollView::pointerDrag(glm::vec2 p) {
  if (!dragging_) return;
  ScrollGeometry g = geometry(*this);
  if (!g.content) return;
  glm::vec2 d = p - lastPointer_;
  // Updated even when the content is stopped at an end, so it moves again as soon as the pointer
  // turns back.
  lastPointer_ = p;
  glm::vec3 pos = g.content->transform().localPosition();
  if (horizontal) pos.x = std::clamp(pos.x + d.x, -g.range.x, 0.0f);
  if (vertical) pos.y = std::clamp(pos.y + d.y, -g.range.y, 0.0f);
  g.content->transform().setLocalPosition(pos);
}
void ScrollView::pointerUp(glm::vec2 p, bool inside) {
  Selectable::pointerUp(p, inside);
  dragging_ = false;
}

// --- input field ---

namespace {
// Bytes of the UTF-8 character starting with `lead`; a stray byte counts as one character.
std::size_t utf8Length(unsigned char lead) {
  // Bytes from 0xF5 up fail this test and count as one in the next; continuation bytes and 0xC0,
  // 0xC1 fall through to the last return.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

std::size_t utf8Count(std::string_view text) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); i += std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i))
    ++chars;
  return chars;
}
}  // namespace

InputField::~InputField() { wipeText(); }

// contentType is read at the time of the call, so it has to be Password before the secret text is
// dropped.
void InputField::wipeText() {
  if (contentType != InputContent::Password) {
    text_.clear();
    return;
  }
  // The whole buffer, including bytes a backspace or a shorter text left behind.
  text_.resize(text_.capacity());
  // A plain memset before clear() could be removed as a dead store; explicit_bzero is not.
  explicit_bzero(text_.data(), text_.size());
  text_.clear();
}

bool InputField::append(std::string_view utf8, bool stopAtLineBreak) {
  const std::size_t charLimit = static_cast<std::size_t>(std::max(0, characterLimit));
  std::size_t chars = utf8Count(text_);
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const char c = utf8[i];
    if (stopAtLineBreak && (c == '\n' || c == '\r')) return true;
    // Advanced before the tests, as the `continue` for a space would otherwise loop forever; the
    // append below therefore steps back by n.
    i += n;
    if (contentType == InputContent::Email && c == ' ') continue;
    if (chars >= charLimit) break;
    // With a byteLimit of 5 and 4 bytes held, a two-byte character would make 6 and ends the loop;
    // a shorter one after it is not tried.
    if (byteLimit > 0 && text_.size() + n > static_cast<std::size_t>(byteLimit)) break;
    text_.append(utf8.data() + i - n, n);
    ++chars;
  }
  return false;
}

// `t` must not point into this field's own text, which is emptied first.
void InputField::setText(std::string_view t) {
  wipeText();
  append(t, false);
}

void InputField::setFocused(bool f) {
  // Makes repeated calls harmless: onEndEdit fires once for an entry, and with focus already off
  // when its listeners run.
  if (focused_ == f) return;
  focused_ = f;
  if (!f) {
    auto listeners = onEndEdit;
    for (auto& fn : listeners)
      if (fn) guarded(&gameObject(), "onEndEdit listener", [&] { fn(text_); });
  }
}

void InputField::typeText(std::string_view utf8) {
  if (!focused_ || !interactable) return;
  // "ab\ncd" stores "ab", ends the entry and drops the rest.
  if (append(utf8, true)) setFocused(false);
}

// For "a" followed by a two-byte character, the scan starts at the last byte, steps back over it
// to the lead byte and erases both.
void InputField::backspace() {
  if (!focused_ || text_.empty()) return;
  // Remove one UTF-8 character, not one byte.
  std::size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  // A password's removed bytes are overwritten, not just left past the end.
  if (contentType == InputContent::Password) explicit_bzero(text_.data() + i, text_.size() - i);
  text_.erase(i);
}

void InputField::pointerUp(glm::vec2 p, bool inside) {
  Selectable::pointerUp(p, inside);
  // UiSystem checks focused() right after this call and from then on sends typed text here.
  if (inside && interactable) setFocused(true);
}

bool InputField::caretVisible() const {
  Engine* e = Engine::current();
  return focused_ && e && std::fmod(e->clock().unscaledTime, 1.0) < 0.55;
}

void InputField::lateUpdate() {
  if (Text* t = textComponent.get()) {
    if (contentType == InputContent::Password) {
      std::size_t chars = 0;
      // Counts the bytes that are not UTF-8 continuations, so a two-byte character shows one star,
      // not two.
      for (char c : text_)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
      t->text.assign(chars, '*');
    } else if (t->text != text_) {
      t->text = text_;
    }
  }
  if (Text* ph = placeholder.get()) ph->gameObject().setActive(text_.empty() && !focused_);
}

// --- immediate UI ---

namespace Gui {
namespace {
std::vector<GuiLabel> gLabels;
}
void label(const UiRectF& rect, std::string_view text, float fontSize, const glm::vec4& color, TextAnchor alignment) {
  // The text is copied, so a caller may pass a temporary. Labels stay queued until
  // UiSystem::endFrame() clears the list.
  gLabels.push_back({rect, std::string(text), fontSize, color, alignment});
}
std::vector<GuiLabel>& queued() { return gLabels; }
}  // namespace Gui

}  // namespace bc
