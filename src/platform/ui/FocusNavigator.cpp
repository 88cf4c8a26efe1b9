#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiSystem.h"

namespace bc {
namespace {
// Rows in reading order: centres this close in height read as one row.
constexpr float kRowTolerance = 12.0f;
// A step of a slider moved with the arrows, as a share of its range.
constexpr float kSliderStep = 0.1f;
// Added to the score of a control outside the beam: any in the beam comes first.
constexpr float kOutOfBeam = 1.0e6f;
// Frames an opened panel is given for its default control to become reachable.
constexpr int kDefaultFrames = 30;

Canvas* canvasOf(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (auto* c = g->getComponent<Canvas>()) return c;
  return nullptr;
}

ScrollView* scrollOf(const GameObject& o) {
  for (const GameObject* g = o.parent(); g; g = g->parent()) {
    if (auto* s = g->getComponent<ScrollView>()) return s;
    if (g->getComponent<Canvas>()) break;
  }
  return nullptr;
}

bool isUnder(const GameObject& o, const GameObject& root) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (g == &root) return true;
  return false;
}

// The controls focus can land on: buttons, sliders and text fields (a scroll view is reached
// through what it holds).
Selectable* focusableOn(GameObject& o) {
  for (const auto& c : o.components()) {
    auto* s = dynamic_cast<Selectable*>(c.get());
    if (!s || dynamic_cast<ScrollView*>(s)) continue;
    if (!s->isActiveAndEnabled() || !s->interactable) return nullptr;
    const UiRect* r = o.getComponent<UiRect>();
    if (!r || r->rect.w * r->scale.x < 1.0f || r->rect.h * r->scale.y < 1.0f) return nullptr;
    return s;
  }
  return nullptr;
}

// Screen pixels from the top left, so canvases of any scale compare.
UiRectF screenRect(const Selectable& s) {
  const UiRect* r = s.gameObject().getComponent<UiRect>();
  const Canvas* c = canvasOf(s.gameObject());
  if (!r || !c) return {};
  UiRectF d = UiSystem::drawnRect(*r);
  const float k = c->scaleFactor;
  return {d.x * k, d.y * k, d.w * k, d.h * k};
}

bool readsBefore(const Selectable* a, const Selectable* b) {
  glm::vec2 pa = screenRect(*a).center(), pb = screenRect(*b).center();
  if (std::abs(pa.y - pb.y) > kRowTolerance) return pa.y < pb.y;
  return pa.x < pb.x;
}

glm::vec2 directionOf(FocusMove m) {
  switch (m) {
    case FocusMove::Left: return {-1.0f, 0.0f};
    case FocusMove::Right: return {1.0f, 0.0f};
    case FocusMove::Up: return {0.0f, -1.0f};
    case FocusMove::Down: return {0.0f, 1.0f};
    default: return {0.0f, 0.0f};
  }
}

FocusScope* topModal() {
  const auto& shown = FocusScope::shown();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (FocusScope* s = it->get(); s && s->modal) return s;
  return nullptr;
}
}  // namespace

FocusNavigator::FocusNavigator(UiSystem& ui) : ui_(ui) { reachable_.reserve(128); }

bool FocusNavigator::modalOpen() const { return topModal() != nullptr; }

bool FocusNavigator::keysForPlay() const {
  FocusScope* top = FocusScope::top();
  return top && top->keysForPlay;
}

void FocusNavigator::focus(Selectable* s) {
  focused_ = s;
  if (s) scrollIntoView(*s);
}

const std::vector<Selectable*>& FocusNavigator::reachable() {
  reachable_.clear();
  FocusScope* trap = topModal();
  const GameObject* root = trap ? &trap->gameObject() : nullptr;
  for (Canvas* canvas : ui_.canvases()) {
    if (!canvas->gameObject().activeInHierarchy()) continue;
    if (root && !isUnder(*root, canvas->gameObject())) continue;
    GameObject& start = root ? const_cast<GameObject&>(*root) : canvas->gameObject();
    // Depth first, in tree order, by hand: a recursive lambda would need a std::function.
    struct Walker {
      FocusNavigator& nav;
      void visit(GameObject& o) {
        if (!o.activeSelf()) return;
        if (Selectable* s = focusableOn(o); s && nav.isReachable(s)) nav.reachable_.push_back(s);
        for (int i = 0; i < o.childCount(); ++i) visit(*o.child(i));
      }
    } walker{*this};
    if (start.activeInHierarchy()) walker.visit(start);
  }
  // Insertion sort: stable and allocation free.
  for (std::size_t i = 1; i < reachable_.size(); ++i)
    for (std::size_t j = i; j > 0 && readsBefore(reachable_[j], reachable_[j - 1]); --j) std::swap(reachable_[j], reachable_[j - 1]);
  return reachable_;
}

bool FocusNavigator::isReachable(Selectable* s) {
  if (!s || focusableOn(s->gameObject()) != s) return false;
  if (FocusScope* trap = topModal(); trap && !isUnder(s->gameObject(), trap->gameObject())) return false;
  const Canvas* canvas = canvasOf(s->gameObject());
  if (!canvas) return false;
  const Screen& screen = ui_.screen();
  if (ScrollView* scroll = scrollOf(s->gameObject())) {
    // Scrolled out of sight is still reachable (focus scrolls it in) while the view itself is
    // open to the pointer.
    GameObject* view = scroll->viewport.get() ? scroll->viewport.get() : &scroll->gameObject();
    const UiRect* vr = view->getComponent<UiRect>();
    if (!vr) return false;
    Graphic* hit = ui_.graphicAt(UiSystem::toScreen(*canvas, UiSystem::drawnRect(*vr).center(), screen));
    return hit && isUnder(hit->gameObject(), scroll->gameObject());
  }
  const UiRect* r = s->gameObject().getComponent<UiRect>();
  return UiSystem::selectableOf(ui_.graphicAt(UiSystem::toScreen(*canvas, UiSystem::drawnRect(*r).center(), screen))) == s;
}

void FocusNavigator::scopeOpened(FocusScope& scope) {
  scope.returnFocus = focused_;
  pendingDefault_ = &scope;
  pendingFrames_ = 0;
}

void FocusNavigator::scopeClosed(FocusScope& scope) {
  if (pendingDefault_.get() == &scope) pendingDefault_.reset();
  // Only when focus was inside it: a page closing under an open pop-up leaves the pop-up be.
  Selectable* now = focused_.get();
  if (!now || isUnder(now->gameObject(), scope.gameObject()) || !now->isActiveAndEnabled()) pendingReturn_ = scope.returnFocus;
}

void FocusNavigator::settleAfterScopeChange() {
  if (pendingReturn_) {
    Selectable* back = pendingReturn_.get();
    pendingReturn_.reset();
    if (isReachable(back)) focus(back);
    else focused_.reset();
  }
  if (FocusScope* scope = pendingDefault_.get()) {
    // A pop-up may grow in over a few frames before its buttons take the pointer.
    if (!scope->isActiveAndEnabled() || ++pendingFrames_ > kDefaultFrames) {
      pendingDefault_.reset();
    } else if (isReachable(scope->primary.get())) {
      focus(scope->primary.get());
      pendingDefault_.reset();
    } else {
      for (Selectable* s : reachable())
        if (isUnder(s->gameObject(), scope->gameObject())) {
          focus(s);
          pendingDefault_.reset();
          break;
        }
    }
  }
}

void FocusNavigator::move(FocusMove m) {
  const auto& list = reachable();
  if (list.empty()) {
    focused_.reset();
    return;
  }
  Selectable* now = focused_.get();
  std::size_t at = list.size();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == now) at = i;
  if (m == FocusMove::Next || m == FocusMove::Previous) {
    if (at == list.size()) focus(m == FocusMove::Next ? list.front() : list.back());
    else focus(list[(at + (m == FocusMove::Next ? 1 : list.size() - 1)) % list.size()]);
    return;
  }
  if (at == list.size()) {
    focus(list.front());
    return;
  }
  // The nearest control ahead that overlaps this one across the move (in its beam): moving right
  // along a row keeps to it, and a wide button straight below wins over a narrow one further
  // down. Only with none in the beam, the nearest other, a sideways gap counting three times.
  const UiRectF from = screenRect(*now);
  const glm::vec2 dir = directionOf(m);
  const bool across = dir.x != 0.0f;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : list) {
    if (s == now) continue;
    const UiRectF to = screenRect(*s);
    const glm::vec2 d = to.center() - from.center();
    const float ahead = glm::dot(d, dir);
    if (ahead < 1.0f) continue;
    const float aside = across ? std::max({0.0f, to.y - (from.y + from.h), from.y - (to.y + to.h)})
                               : std::max({0.0f, to.x - (from.x + from.w), from.x - (to.x + to.w)});
    const float outOfBeam = aside > 0.0f ? kOutOfBeam : 0.0f;
    const float score = outOfBeam + ahead + 3.0f * aside + 0.1f * std::abs(across ? d.y : d.x);
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (best) focus(best);
}

void FocusNavigator::step(Selectable& s, int direction) {
  auto* slider = dynamic_cast<Slider*>(&s);
  if (!slider) return;
  const float range = slider->maxValue - slider->minValue;
  float delta = slider->wholeNumbers ? 1.0f : range * kSliderStep;
  if (slider->direction == SliderDirection::RightToLeft) delta = -delta;
  slider->setValue(slider->value() + static_cast<float>(direction) * delta);
}

void FocusNavigator::activate() {
  Selectable* s = focused_.get();
  if (!s || !isReachable(s)) return;
  if (auto* button = dynamic_cast<Button*>(s)) button->click();
  else if (auto* field = dynamic_cast<InputField*>(s)) ui_.beginTextEntry(*field);
}

void FocusNavigator::scrollIntoView(Selectable& s) {
  ScrollView* scroll = scrollOf(s.gameObject());
  if (!scroll || !scroll->content) return;
  GameObject* view = scroll->viewport.get() ? scroll->viewport.get() : &scroll->gameObject();
  const UiRect* vr = view->getComponent<UiRect>();
  const UiRect* sr = s.gameObject().getComponent<UiRect>();
  if (!vr || !sr) return;
  const UiRectF v = vr->rect, r = sr->rect;
  glm::vec3 p = scroll->content->transform().localPosition();
  float dx = 0.0f, dy = 0.0f;
  if (scroll->horizontal) {
    if (r.x < v.x) dx = v.x - r.x;
    else if (r.x + r.w > v.x + v.w) dx = (v.x + v.w) - (r.x + r.w);
  }
  if (scroll->vertical) {
    if (r.y < v.y) dy = v.y - r.y;
    else if (r.y + r.h > v.y + v.h) dy = (v.y + v.h) - (r.y + r.h);
  }
  if (dx == 0.0f && dy == 0.0f) return;
  scroll->content->transform().setLocalPosition({p.x + dx, p.y + dy, p.z});
  ui_.layout();
}

bool FocusNavigator::focusedRect(UiRectF& out, UiRectF* clip) const {
  const Selectable* s = focused_.get();
  if (!s || !s->gameObject().activeInHierarchy()) return false;
  const UiRect* r = s->gameObject().getComponent<UiRect>();
  if (!r) return false;
  out = UiSystem::drawnRect(*r);
  if (clip) {
    *clip = {-1e6f, -1e6f, 2e6f, 2e6f};
    if (ScrollView* scroll = scrollOf(s->gameObject())) {
      GameObject* view = scroll->viewport.get() ? scroll->viewport.get() : &scroll->gameObject();
      if (const UiRect* vr = view->getComponent<UiRect>()) *clip = UiSystem::drawnRect(*vr);
    }
  }
  return true;
}

void FocusNavigator::update(Input& in, bool editing) {
  backTaken_ = false;
  if (in.pointerDown()) ringVisible_ = false;
  if (pendingReturn_ || pendingDefault_) settleAfterScopeChange();
  if (Time::frameCount() <= quietUntil_) return;

  const bool shift = in.key(Key::LeftShift) || in.key(Key::RightShift);
  const bool escape = in.keyDown(Key::Escape) || in.padButtonDown(PadButton::B) || (extraBack && extraBack());
  if (escape) {
    // A key was used: the panel it opens or returns to shows where the focus is.
    ringVisible_ = true;
    if (editing) {
      ui_.endTextEntry();
      backTaken_ = true;
    } else if (FocusScope* top = FocusScope::top()) {
      if (Button* back = top->back.get(); back && back->isActiveAndEnabled() && back->interactable) {
        back->click();
        backTaken_ = true;
      }
    }
  }

  // The first navigation key only shows where the focus is.
  const bool play = keysForPlay();
  const bool tab = in.keyDown(Key::Tab);
  const bool arrows = !editing && !play;
  FocusMove m{};
  bool moving = false;
  int slide = 0;
  if (tab) {
    m = shift ? FocusMove::Previous : FocusMove::Next;
    moving = true;
  } else if (arrows) {
    struct Binding {
      Key key;
      PadButton pad;
      FocusMove move;
    };
    static constexpr Binding kBindings[] = {{Key::Left, PadButton::DpadLeft, FocusMove::Left},
                                            {Key::Right, PadButton::DpadRight, FocusMove::Right},
                                            {Key::Up, PadButton::DpadUp, FocusMove::Up},
                                            {Key::Down, PadButton::DpadDown, FocusMove::Down}};
    for (const Binding& b : kBindings)
      if (in.keyDown(b.key) || in.padButtonDown(b.pad)) {
        m = b.move;
        moving = true;
        break;
      }
    // A focused slider takes left and right as steps of its value.
    if (moving && (m == FocusMove::Left || m == FocusMove::Right) && dynamic_cast<Slider*>(focused_.get()) && ringVisible_) {
      slide = m == FocusMove::Left ? -1 : 1;
      moving = false;
    }
  }
  const bool press = !editing && ((in.keyDown(Key::Enter) && (!play || ringVisible_)) || (in.padButtonDown(PadButton::A) && !play));
  if (!moving && !press && slide == 0) {
    if (ringVisible_ && focused_ && !isReachable(focused_.get())) focused_.reset();
    return;
  }
  if (!ringVisible_ || !focused_ || !isReachable(focused_.get())) {
    ringVisible_ = true;
    if (!focused_ || !isReachable(focused_.get())) {
      FocusScope* top = FocusScope::top();
      Selectable* primary = top ? top->primary.get() : nullptr;
      if (isReachable(primary)) focus(primary);
      else if (!reachable().empty()) focus(reachable_.front());
      else focused_.reset();
    }
    return;
  }
  if (slide != 0) step(*focused_, slide);
  else if (moving) move(m);
  else activate();
}

}  // namespace bc
