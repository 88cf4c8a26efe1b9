#pragma once
// The widget model: components on objects under a Canvas. Layout is in reference pixels
// (1280x720 by default), origin at the canvas's top left, y down. A UI object's Transform gives
// its offset (local position x, y), scale and z rotation, so animations move widgets with the
// same transform keys as 3D objects. Hidden objects draw nothing and take no events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace bc {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

struct UiRectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Where a UI object sits in its parent: anchors (0,0 = parent's top left, 1,1 = bottom right),
// a pivot inside its own rect, and a size added to the anchors' span. The Transform's local
// position moves the pivot away from the anchor point.
class UiRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 size{100.0f};
  // Where the object is drawn this frame, in canvas reference pixels (without scale/rotation).
  UiRectF rect;
  // The transform's scale and z rotation as they apply to drawing, accumulated from parents.
  glm::vec2 scale{1.0f};
  float rotationDeg = 0.0f;
  glm::vec2 pivotPoint{0.0f};

  // Sets anchors to stretch over the whole parent with an inset.
  void stretch(float inset = 0.0f);
  void place(glm::vec2 anchor, glm::vec2 pos, glm::vec2 sz, glm::vec2 piv = glm::vec2(0.5f));
};

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  // Every canvas that exists, in no particular order (the UI orders them), so that finding
  // them needs no walk over every object each frame.
  static const std::vector<Canvas*>& all();

  glm::vec2 referenceResolution{1280.0f, 720.0f};
  int sortingOrder = 0;  // higher draws on top and takes events first
  // Computed each frame from the screen: reference pixels per screen pixel and the canvas size.
  float scaleFactor = 1.0f;
  glm::vec2 canvasSize{1280.0f, 720.0f};
};

enum class TextAnchor : std::uint8_t { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
};

enum class ImageFill : std::uint8_t { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  TexturePtr sprite;  // null: plain colour
  ImageFill fill = ImageFill::None;
  float fillAmount = 1.0f;
  bool fillFromEnd = false;   // horizontal: from the right; vertical: from the top
  bool fillClockwise = true;  // radial: clockwise from the top
  float cornerRadius = 0.0f;
  bool preserveAspect = false;
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.0f;
  // Stripes over the fill, so bands read by pattern as well as colour (0 = none).
  float stripeSpacing = 0.0f;
  glm::vec4 stripeColor{0.0f, 0.0f, 0.0f, 0.25f};
  // A tick along the top and the bottom edge reaching this far beyond both sides (0 = none), so
  // where a band starts and ends reads without its colour.
  float edgeMarkReach = 0.0f;
  glm::vec4 edgeMarkColor{1.0f};
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 28.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  bool display = false;  // the display face of titles and buttons instead of the body font
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;
  float lineSpacing = 1.0f;
  bool shrinkToFit = true;  // a long text shrinks instead of spilling out of its box
};

// Something the pointer can act on; the event system walks up from the hit graphic to the first.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Image> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
  bool isPressed() const { return pressed_; }
  // Event system side.
  virtual void pointerDown(glm::vec2 /*p*/) { pressed_ = true; }
  virtual void pointerDrag(glm::vec2 /*p*/) {}
  virtual void pointerUp(glm::vec2 /*p*/, bool /*inside*/) { pressed_ = false; }
  // The tint the target graphic shows now.
  glm::vec4 currentTint() const;

 protected:
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  std::vector<std::function<void()>> onClick;
  void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void click();  // what a full press and release does
  void pointerUp(glm::vec2 p, bool inside) override;
};

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<GameObject> fillRect;    // stretched from the start to the value
  Ref<GameObject> handleRect;  // placed at the value
  std::vector<std::function<void(float)>> onValueChanged;
  std::vector<std::function<void()>> onPointerDown, onDrag, onPointerUp;

  float value() const { return value_; }
  float normalizedValue() const;
  // Sets the value, clamped; fires onValueChanged when it changed.
  void setValue(float v);
  void setValueWithoutNotify(float v);

  void pointerDown(glm::vec2 p) override;
  void pointerDrag(glm::vec2 p) override;
  void pointerUp(glm::vec2 p, bool inside) override;
  // Value the slider takes for a canvas point.
  float valueAt(glm::vec2 p) const;
  void lateUpdate() override;  // keeps fill and handle in step with the value

 private:
  float value_ = 0.0f;
};

class ScrollView : public Selectable {
 public:
  Ref<GameObject> viewport;  // clips the content
  Ref<GameObject> content;
  bool horizontal = true;
  bool vertical = false;
  // 0..1 on each axis: (0, _) shows the content's left end, (1, _) its right end;
  // (_, 0) the bottom, (_, 1) the top.
  glm::vec2 normalizedPosition() const;
  void setNormalizedPosition(glm::vec2 p);
  void pointerDown(glm::vec2 p) override;
  void pointerDrag(glm::vec2 p) override;
  void pointerUp(glm::vec2 p, bool inside) override;
  bool dragging() const { return dragging_; }

 private:
  glm::vec2 lastPointer_{0.0f};
  bool dragging_ = false;
};

enum class InputContent : std::uint8_t { Standard, Email, Password };

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  InputContent contentType = InputContent::Standard;
  int characterLimit = 64;  // UTF-8 characters; text is never cut inside one
  int byteLimit = 0;        // also at most this many bytes when above 0 (checks that count bytes)
  std::vector<std::function<void(const std::string&)>> onEndEdit;

  const std::string& text() const { return text_; }
  // Keeps what fits the limits. A password field overwrites the memory of the text it drops.
  void setText(std::string_view t);
  bool focused() const { return focused_; }
  void setFocused(bool f);
  // Typed text and editing keys while focused.
  void typeText(std::string_view utf8);
  void backspace();
  void pointerUp(glm::vec2 p, bool inside) override;
  void lateUpdate() override;  // mirrors the text (masked for passwords) into textComponent
  bool caretVisible() const;
  ~InputField() override;

 private:
  // Appends the UTF-8 characters of `utf8` that fit the limits; stops at a line break
  // (returned true) or the first character that does not fit.
  bool append(std::string_view utf8, bool stopAtLineBreak);
  void wipeText();

  std::string text_;
  bool focused_ = false;
};

// The immediate UI pass: labels queued during onGui, drawn after the widgets. Screen pixels,
// origin top left.
struct GuiLabel {
  UiRectF rect;
  std::string text;
  float fontSize = 14.0f;
  glm::vec4 color{1.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;
};
namespace Gui {
void label(const UiRectF& rect, std::string_view text, float fontSize, const glm::vec4& color = glm::vec4(1.0f),
           TextAnchor alignment = TextAnchor::UpperLeft);
std::vector<GuiLabel>& queued();
}  // namespace Gui

}  // namespace bc
