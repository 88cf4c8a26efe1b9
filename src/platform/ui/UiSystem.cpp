/*
 * Places the widgets of the active canvases from the screen size, finds the one under the pointer,
 * and turns presses, drags, releases and typed keys into calls on it. layout() rebuilds the sorted
 * canvas list and writes a rect into the UiRects below it; hit testing reads that same list and
 * those rects, so it answers for the last layout made. afterInput() runs the frame's order:
 * layout, pointer, text entry, then keyboard and pad focus. The pressed widget, its canvas and the
 * field being edited are kept between frames as Refs.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace bc {
namespace {
UiSystem* gUi = nullptr;

// An object without a UiRect passes its parent's rect, scale and rotation on unchanged, so plain
// grouping objects do not disturb the layout.
void layoutNode(GameObject& o, const UiRectF& parent, glm::vec2 parentScale, float parentRot) {
  UiRect* r = o.getComponent<UiRect>();
  UiRectF mine = parent;
  glm::vec2 scale = parentScale;
  float rot = parentRot;
  if (r) {
    glm::vec3 lp = o.transform().localPosition();
    glm::vec2 aMin{parent.x + r->anchorMin.x * parent.w, parent.y + r->anchorMin.y * parent.h};
    glm::vec2 aMax{parent.x + r->anchorMax.x * parent.w, parent.y + r->anchorMax.y * parent.h};
    // On one axis: a parent at 100 and 400 wide, anchors 0.25 and 0.75, size -20 and pivot 0.5
    // give an anchor span of 200 to 400, a width of 180, a pivot at 300 and a left edge at 210.
    glm::vec2 sz = (aMax - aMin) + r->size;
    glm::vec2 pivotPos = aMin + (aMax - aMin) * r->pivot + glm::vec2(lp.x, lp.y);
    mine = {pivotPos.x - sz.x * r->pivot.x, pivotPos.y - sz.y * r->pivot.y, sz.x, sz.y};
    glm::vec3 ls = o.transform().localScale();
    scale = parentScale * glm::vec2(ls.x, ls.y);
    // Most widgets are not turned: their angle is exactly 0 without the trigonometry.
    const glm::quat q = o.transform().localRotation();
    const bool unturned = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w != 0.0f;
    rot = parentRot + (unturned ? 0.0f : o.transform().localEulerAngles().z);
    r->rect = mine;
    r->scale = scale;
    // Only the stored angle is wrapped; children add to the plain sum.
    r->rotationDeg = rot == 0.0f ? rot : wrapDegrees(rot);
    r->pivotPoint = pivotPos;
  }
  for (int i = 0; i < o.childCount(); ++i) {
    GameObject& c = *o.child(i);
    if (c.activeSelf()) layoutNode(c, mine, scale, rot);
  }
}

}  // namespace

// The drawn rect, with the object's own and inherited scale about its pivot (rotation ignored
// for hit tests: rotated widgets are decorations).
UiRectF UiSystem::drawnRect(const UiRect& r) {
  // The layout rect is unscaled. With x 100, width 200, pivot 200 and scale 0.5, the left edge
  // comes to 150 and the width to 100.
  UiRectF d = r.rect;
  glm::vec2 p = r.pivotPoint;
  d.x = p.x + (d.x - p.x) * r.scale.x;
  d.y = p.y + (d.y - p.y) * r.scale.y;
  d.w *= r.scale.x;
  d.h *= r.scale.y;
  // A negative scale mirrors the rect and leaves a negative width, which contains() could never
  // match; the edge moves over so the size is positive again.
  if (d.w < 0) {
    d.x += d.w;
    d.w = -d.w;
  }
  if (d.h < 0) {
    d.y += d.h;
    d.h = -d.h;
  }
  return d;
}

namespace {
// Visits parents before children and siblings in order, overwriting `best` as it goes, so the last
// match is kept. Children are tried even when the point misses the parent, as they may reach
// outside it.
void hitNode(GameObject& o, glm::vec2 p, Graphic*& best, const UiRectF* clip) {
  if (!o.activeSelf()) return;
  const UiRect* r = o.getComponent<UiRect>();
  // A scroll view's viewport clips what is under it.
  UiRectF clipRect;
  const UiRectF* childClip = clip;
  if (r && o.getComponent<ScrollView>()) {
    clipRect = UiSystem::drawnRect(*r);
    childClip = &clipRect;
  }
  if (r && (!clip || clip->contains(p))) {
    for (const auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()))
        if (g->raycastTarget && UiSystem::drawnRect(*r).contains(p)) best = g;  // later wins: drawn on top
  }
  for (int i = 0; i < o.childCount(); ++i) hitNode(*o.child(i), p, best, childClip);
}

}  // namespace

// The nearest enabled Selectable ends the climb even when it is not interactable: a greyed-out
// button inside a scroll view swallows the press instead of handing it to the view. The canvas
// object's own components are still tried before the climb stops.
Selectable* UiSystem::selectableOf(Graphic* g) {
  for (GameObject* o = g ? &g->gameObject() : nullptr; o; o = o->parent()) {
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()))
        if (s->isActiveAndEnabled()) return s->interactable ? s : nullptr;
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  engine_.addSystem(this);
  gUi = this;
}
UiSystem::~UiSystem() {
  engine_.removeSystem(this);
  // A later UiSystem may have taken the slot, so only its current holder clears it.
  if (gUi == this) gUi = nullptr;
}
UiSystem* UiSystem::current() { return gUi; }

namespace {

int depthOf(const GameObject* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

std::size_t indexAmong(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* o) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == o) return i;
  return list.size();
}

// A scene that is not loaded gives -1, which collectCanvases() uses to leave its canvases out.
int sceneOrder(const Engine& engine, const Scene* scene) {
  const auto& scenes = engine.loadedScenes();
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].get() == scene) return static_cast<int>(i);
  return -1;
}

// Whether `a` comes before `b` in a depth-first walk of the loaded scenes (persistent first).
bool walkedBefore(const Engine& engine, const GameObject& a, const GameObject& b) {
  if (a.scene() != b.scene()) return sceneOrder(engine, a.scene()) < sceneOrder(engine, b.scene());
  const GameObject *x = &a, *y = &b;
  int dx = depthOf(x), dy = depthOf(y);
  // Lift the deeper object to the other's level. If both then meet, one is an ancestor of the
  // other; otherwise they climb together until they are siblings. Two roots share a null parent,
  // so that loop ends there too.
  for (; dx > dy; --dx) x = x->parent();
  for (; dy > dx; --dy) y = y->parent();
  if (x == y) return depthOf(&a) < depthOf(&b);  // an object comes before what is under it
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  const auto& siblings = x->parent() ? x->parent()->children() : x->scene()->roots();
  return indexAmong(siblings, x) < indexAmong(siblings, y);
}

}  // namespace

void UiSystem::collectCanvases() {
  canvases_.clear();
  // The canvases the walk over every object would find (an object's first canvas, active in
  // the hierarchy, in a loaded scene), in the walk's order.
  for (Canvas* c : Canvas::all()) {
    GameObject& o = c->gameObject();
    if (!o.activeInHierarchy() || sceneOrder(engine_, o.scene()) < 0 || o.getComponent<Canvas>() != c) continue;
    auto at = canvases_.size();
    canvases_.push_back(c);
    // The canvases already listed are in walk order, so the new one moves forward only until it
    // meets one that does not come after it.
    for (; at > 0 && walkedBefore(engine_, o, canvases_[at - 1]->gameObject()); --at) std::swap(canvases_[at], canvases_[at - 1]);
  }
  // Insertion sort: stable, and unlike std::stable_sort it allocates nothing.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder; --j)
      std::swap(canvases_[j], canvases_[j - 1]);
}

void UiSystem::layout() {
  collectCanvases();
  const Screen& s = engine_.screen();
  for (Canvas* c : canvases_) {
    glm::vec2 ref = c->referenceResolution;
    // Match width and height equally, like a phone UI scaled to any aspect.
    float scale = std::sqrt((s.width / ref.x) * (s.height / ref.y));
    // A screen without width or height gives 0, and the negated test catches NaN as well; the size
    // below and toCanvas() divide by this.
    if (!(scale > 0.0f)) scale = 1.0f;
    // Screen pixels per reference pixel: a 1280x2880 screen with a 1280x720 reference gives sqrt(1
    // * 4) = 2, and a canvas of 640x1440.
    c->scaleFactor = scale;
    c->canvasSize = {s.width / scale, s.height / scale};
    UiRectF root{0, 0, c->canvasSize.x, c->canvasSize.y};
    GameObject& o = c->gameObject();
    if (auto* r = o.getComponent<UiRect>()) {
      r->rect = root;
      r->scale = glm::vec2(1.0f);
      r->rotationDeg = 0.0f;
      r->pivotPoint = root.center();
    }
    for (int i = 0; i < o.childCount(); ++i)
      if (o.child(i)->activeSelf()) layoutNode(*o.child(i), root, glm::vec2(1.0f), 0.0f);
  }
}

glm::vec2 UiSystem::toCanvas(const Canvas& canvas, glm::vec2 p, const Screen& screen) {
  // Screen y runs up and canvas y runs down. At height 1440 and scale 2, screen y 1240 becomes
  // (1440 - 1240) / 2 = 100; toScreen() is the exact inverse.
  return {p.x / canvas.scaleFactor, (static_cast<float>(screen.height) - p.y) / canvas.scaleFactor};
}
glm::vec2 UiSystem::toScreen(const Canvas& canvas, glm::vec2 p, const Screen& screen) {
  return {p.x * canvas.scaleFactor, static_cast<float>(screen.height) - p.y * canvas.scaleFactor};
}

Graphic* UiSystem::hitTest(glm::vec2 screenPoint, Canvas** canvasOut) {
  // Drawing order backwards, so the first canvas with a hit is the top one. `canvasOut` is written
  // only on a hit.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Canvas* c = *it;
    glm::vec2 p = toCanvas(*c, screenPoint, engine_.screen());
    Graphic* best = nullptr;
    hitNode(c->gameObject(), p, best, nullptr);
    if (best) {
      if (canvasOut) *canvasOut = c;
      return best;
    }
  }
  return nullptr;
}

Selectable* UiSystem::selectableAt(glm::vec2 screenPoint) {
  layout();
  return selectableOf(hitTest(screenPoint, nullptr));
}

void UiSystem::beginTextEntry(InputField& field) {
  // The old field closes first, so its onEndEdit listeners run before the new field has focus.
  if (InputField* f = focused_.get(); f && f != &field) f->setFocused(false);
  field.setFocused(true);
  focused_ = &field;
}

void UiSystem::endTextEntry() {
  if (InputField* f = focused_.get()) f->setFocused(false);
  focused_.reset();
}

void UiSystem::layoutForInput() {
  layout();
  inputLayoutFrame_ = engine_.clock().frameCount;
}

void UiSystem::afterInput() {
  if (inputLayoutFrame_ != engine_.clock().frameCount) layout();
  Input& in = engine_.input();
  // Read before the pointer and keys can end the entry, so the focus code still learns that this
  // frame's Enter or Tab belonged to a field.
  const bool editing = focused_ && focused_->focused();
  glm::vec2 p = in.pointerPosition();
  if (in.pointerDown()) {
    Canvas* canvas = nullptr;
    Graphic* hit = hitTest(p, &canvas);
    Selectable* s = selectableOf(hit);
    // A press anywhere else ends text entry.
    if (InputField* f = focused_.get())
      if (f != s) f->setFocused(false);
    pressed_ = s;
    pressedCanvas_ = canvas;
    // A Selectable comes only from a hit, so `canvas` is set whenever `s` is.
    if (s) s->pointerDown(toCanvas(*canvas, p, engine_.screen()));
  } else if (in.pointerHeld()) {
    if (Selectable* s = pressed_.get())
      if (Canvas* c = pressedCanvas_.get()) s->pointerDrag(toCanvas(*c, p, engine_.screen()));
  }
  // Not an else: a press and release within one frame must still reach the widget as both.
  if (in.pointerUp()) {
    Selectable* s = pressed_.get();
    Canvas* c = pressedCanvas_.get();
    // Cleared before pointerUp() runs listeners, so pressed() is already null for them.
    pressed_.reset();
    if (s && c) {
      // Keys go on from what the pointer last pressed, and a panel it opens returns there.
      focus_.followPointer(s);
      glm::vec2 cp = toCanvas(*c, p, engine_.screen());
      bool inside = false;
      if (auto* r = s->gameObject().getComponent<UiRect>()) inside = UiSystem::drawnRect(*r).contains(cp);
      s->pointerUp(cp, inside);
      if (auto* f = dynamic_cast<InputField*>(s); f && f->focused()) focused_ = f;
    }
  }
  if (InputField* f = focused_.get()) {
    // Covers a field that was hidden or that lost focus elsewhere. setFocused(false) does nothing
    // on a field already closed, so onEndEdit does not fire twice.
    if (!f->focused() || !f->gameObject().activeInHierarchy()) {
      f->setFocused(false);
      focused_.reset();
    } else {
      if (!in.textTyped().empty()) f->typeText(in.textTyped());
      if (in.keyDown(Key::Backspace)) f->backspace();
      if (in.keyDown(Key::Enter) || in.keyDown(Key::Tab)) f->setFocused(false);
    }
  }
  focus_.update(in, editing);
}

void UiSystem::endFrame() { Gui::queued().clear(); }

}  // namespace bc
