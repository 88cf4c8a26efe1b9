/*
 * Builds widgets in code: each creating function makes game objects under a parent, adds
 * components with starting values and returns the object or component for the caller to adjust.
 * node() gives a rectangle a fixed place and size, while fill() stretches it over its parent.
 * Buttons, sliders, scroll views and input fields all start from image(), so the background's
 * object is also the widget's own object and the other parts hang below it.
 */
#include "content/UiBuilder.h"

#include <algorithm>

namespace brine::ui {

using bc::GameObject;

bc::GameObject* canvas(std::string_view name, int sortingOrder, GameObject* parent) {
  GameObject* o = GameObject::create(name, parent);
  auto* c = o->addComponent<bc::Canvas>();
  c->sortingOrder = sortingOrder;
  o->addComponent<bc::UiRect>();
  return o;
}

GameObject* node(GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  GameObject* o = GameObject::create(name, parent);
  o->addComponent<bc::UiRect>()->place(anchor, pos, size);
  return o;
}

GameObject* fill(GameObject* parent, std::string_view name, float inset) {
  GameObject* o = GameObject::create(name, parent);
  o->addComponent<bc::UiRect>()->stretch(inset);
  return o;
}

// Makes an existing rectangle follow its parent's width, leaving the vertical layout alone. An
// object without a UiRect is left as it is.
void spanWidth(GameObject* o, float left, float right) {
  if (auto* r = o->getComponent<bc::UiRect>()) {
    const glm::vec3 p = o->transform().localPosition();
    r->anchorMin.x = 0.0f;
    r->anchorMax.x = 1.0f;
    // With anchors at both edges, size is added to the parent's width. Margins of 20 and 60 give
    // -80 and an offset of -20: in a parent 400 wide, a centred rectangle is 320 wide and sits 20
    // left of the middle.
    r->size.x = -(left + right);
    o->transform().setLocalPosition({(left - right) * 0.5f, p.y, p.z});
  }
}

void spanHeight(GameObject* o, float top, float bottom) {
  if (auto* r = o->getComponent<bc::UiRect>()) {
    const glm::vec3 p = o->transform().localPosition();
    r->anchorMin.y = 0.0f;
    r->anchorMax.y = 1.0f;
    r->size.y = -(top + bottom);
    // y counts downward, so a larger top margin gives a positive offset: 100 above and 20 below
    // move the middle by 40.
    o->transform().setLocalPosition({p.x, (top - bottom) * 0.5f, p.z});
  }
}

bc::Image* image(GameObject* parent, std::string_view name, const glm::vec4& color, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, float cornerRadius) {
  GameObject* o = node(parent, name, anchor, pos, size);
  auto* img = o->addComponent<bc::Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  return img;
}

// The stretched counterpart of image(): it follows the parent's size, less the inset.
bc::Image* panel(GameObject* parent, std::string_view name, const glm::vec4& color, float inset, float cornerRadius) {
  GameObject* o = fill(parent, name, inset);
  auto* img = o->addComponent<bc::Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  return img;
}

// The face depends on the object's name, so renaming an object to or from something that ends in
// "Title" also changes how its text looks.
bc::Text* text(GameObject* parent, std::string_view name, std::string_view content, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, float fontSize, const glm::vec4& color, bc::TextAnchor alignment) {
  GameObject* o = node(parent, name, anchor, pos, size);
  auto* t = o->addComponent<bc::Text>();
  t->text = content;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Titles take the display face; the body font stays for everything read at length.
  t->display = name.ends_with("Title");
  return t;
}

bc::Button* button(GameObject* parent, std::string_view name, std::string_view label, glm::vec2 anchor, glm::vec2 pos,
                   glm::vec2 size, const glm::vec4& color, float fontSize) {
  // The corner radius follows the shorter side, so a 200 by 60 button gets 18.
  bc::Image* bg = image(parent, name, color, anchor, pos, size, std::min(size.x, size.y) * 0.3f);
  bg->outlineColor = {0.0f, 0.0f, 0.0f, 0.25f};
  bg->outlineWidth = 3.0f;
  auto* b = bg->gameObject().addComponent<bc::Button>();
  b->targetGraphic = bg;
  // An empty label creates no child at all, so code that looks for "Text" below such a button must
  // cope with finding none.
  if (!label.empty()) {
    // A little in from the rim, so a label that grows with the text size stops short of it.
    GameObject* t = fill(&bg->gameObject(), "Text", 6.0f);
    auto* txt = t->addComponent<bc::Text>();
    txt->text = label;
    txt->fontSize = fontSize;
    txt->bold = true;
    txt->display = true;
    txt->outlineColor = {0.0f, 0.0f, 0.0f, 0.35f};
    txt->outlineWidth = 2.0f;
  }
  return b;
}

bc::Slider* slider(GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   bc::SliderDirection direction) {
  bool vertical = direction == bc::SliderDirection::BottomToTop || direction == bc::SliderDirection::TopToBottom;
  // Thickness is the side across the direction of travel, chosen by direction and not by which
  // side is shorter. The radii and the handle's size derive from it.
  float thickness = vertical ? size.x : size.y;
  bc::Image* bg = image(parent, name, {0.0f, 0.0f, 0.0f, 0.45f}, anchor, pos, size, thickness * 0.5f);
  GameObject* o = &bg->gameObject();
  auto* s = o->addComponent<bc::Slider>();
  s->direction = direction;
  GameObject* area = fill(o, "Fill Area", 4.0f);
  GameObject* fillObj = fill(area, "Fill");
  auto* fillImg = fillObj->addComponent<bc::Image>();
  fillImg->color = colors::buttonBlue;
  fillImg->cornerRadius = thickness * 0.4f;
  // The fill is decoration, so it is kept from taking pointer hits meant for the slider.
  fillImg->raycastTarget = false;
  GameObject* handleArea = fill(o, "Handle Slide Area");
  GameObject* handle = GameObject::create("Handle", handleArea);
  auto* hr = handle->addComponent<bc::UiRect>();
  hr->anchorMin = {0.0f, 0.0f};
  hr->anchorMax = {0.0f, 1.0f};
  // The zero is replaced in the next step. For a thickness of 30 the size ends as 42 by 24 on a
  // horizontal slider and 24 by 42 on a vertical one.
  hr->size = vertical ? glm::vec2(0.0f, thickness * 1.4f) : glm::vec2(thickness * 1.4f, 0.0f);
  if (vertical) hr->size.x = thickness * 0.8f;
  else hr->size.y = thickness * 0.8f;
  auto* himg = handle->addComponent<bc::Image>();
  himg->color = {1.0f, 1.0f, 1.0f, 1.0f};
  himg->cornerRadius = thickness * 0.7f;
  himg->outlineColor = {0.0f, 0.0f, 0.0f, 0.35f};
  himg->outlineWidth = 3.0f;
  s->fillRect = fillObj;
  // ScreenReader::handleReading takes this handle's direct parent as the track, so an object put
  // between the handle and its slide area would change the reading.
  s->handleRect = handle;
  s->targetGraphic = himg;
  return s;
}

bc::ScrollView* scrollView(GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                           glm::vec2 contentSize) {
  // The background is fully transparent: it gives the scroll view its rectangle without showing a
  // colour.
  bc::Image* bg = image(parent, name, {0.0f, 0.0f, 0.0f, 0.0f}, anchor, pos, size);
  GameObject* o = &bg->gameObject();
  auto* sv = o->addComponent<bc::ScrollView>();
  GameObject* content = GameObject::create("Content", o);
  auto* cr = content->addComponent<bc::UiRect>();
  // Both anchors and the pivot share one corner, so contentSize is the content's real size and
  // does not depend on the viewport's.
  cr->anchorMin = cr->anchorMax = {0.0f, 0.0f};
  cr->pivot = {0.0f, 0.0f};
  cr->size = contentSize;
  // The outer object is its own viewport, and the content is its direct child.
  sv->viewport = o;
  sv->content = content;
  return sv;
}

bc::InputField* inputField(GameObject* parent, std::string_view name, std::string_view placeholderText, glm::vec2 anchor,
                           glm::vec2 pos, glm::vec2 size, bc::InputContent content) {
  bc::Image* bg = image(parent, name, {1.0f, 1.0f, 1.0f, 0.95f}, anchor, pos, size, 12.0f);
  GameObject* o = &bg->gameObject();
  auto* f = o->addComponent<bc::InputField>();
  f->contentType = content;
  f->targetGraphic = bg;
  // Placeholder and typed text share the same rectangle and font size, so they line up. A 300 by
  // 40 field leaves 276 by 32 for text, 12 in from the sides and 4 from top and bottom, at font
  // size 18.
  bc::Text* ph = text(o, "Placeholder", placeholderText, {0.5f, 0.5f}, {0, 0}, size - glm::vec2(24, 8), size.y * 0.45f,
                      {0.4f, 0.45f, 0.5f, 1.0f}, bc::TextAnchor::MiddleLeft);
  bc::Text* t = text(o, "Text", "", {0.5f, 0.5f}, {0, 0}, size - glm::vec2(24, 8), size.y * 0.45f, colors::textDark,
                     bc::TextAnchor::MiddleLeft);
  // The field needs both references to tell the hint from the typed text, as both are plain Text
  // children.
  f->placeholder = ph;
  f->textComponent = t;
  return f;
}

}  // namespace brine::ui
