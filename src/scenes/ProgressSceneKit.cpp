/*
 * Builds the parts the menu screens share and runs the behaviours that lay out and scroll them.
 * The builder functions return the object or widget the caller still has to fill, show or update,
 * and they build on one another: card makes the window of modal, which in turn carries the coin
 * pop-up. StripButton and WholeCardStrip meet only in the ScrollView they both refer to. The
 * button passes presses and drags to it, and the strip reads its dragging state and content
 * position to decide whether to wait or glide.
 */
#include "scenes/ProgressSceneKit.h"

#include <algorithm>
#include <cmath>

#include "content/UiBuilder.h"
#include "content/pictures/ProgressPictures.h"
#include "scenes/SplashScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/UiSystem.h"
#include "shell/PanelWhoosh.h"

namespace brine::kit {

namespace c = ui::colors;

void screenCamera() {
  auto* camera = bc::GameObject::create("Main Camera")->addComponent<bc::Camera>();
  camera->isMainCamera = true;
  camera->clearFlags = bc::CameraClear::SolidColor;
  camera->backgroundColor = {0.02f, 0.17f, 0.32f, 1.0f};
}

bc::GameObject* screenCanvas(std::string_view name, int sortingOrder) {
  bc::GameObject* canvas = ui::canvas(name, sortingOrder);
  seaBackdrop(canvas, 0.34f);
  bc::Image* shade = ui::panel(canvas, "Shade", {0.01f, 0.06f, 0.12f, 0.45f}, 0.0f, 0.0f);
  shade->raycastTarget = false;
  return canvas;
}

bc::Image* card(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                const glm::vec4& colour) {
  bc::Image* image = ui::image(parent, name, colour, anchor, pos, size, 22.0f);
  image->outlineColor = {1.0f, 1.0f, 1.0f, 0.16f};
  image->outlineWidth = 3.0f;
  return image;
}

bc::Image* picture(bc::GameObject* parent, std::string_view name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   std::string_view path) {
  bc::Image* image = ui::image(parent, name, {1.0f, 1.0f, 1.0f, 1.0f}, anchor, pos, size);
  image->preserveAspect = true;
  image->raycastTarget = false;
  // If no sprite comes of this, the image stays at alpha 0. Code that sets a sprite later must
  // raise color.a too, or the picture remains invisible.
  if (!path.empty()) image->sprite = bc::Resources::load<bc::Texture>(path);
  // Clear until it has a picture, so an empty slot never shows as a blank box.
  if (!image->sprite) image->color.a = 0.0f;
  return image;
}

bc::Text* coinCounter(bc::GameObject* parent, glm::vec2 anchor, glm::vec2 pos) {
  bc::Image* back = ui::image(parent, "Coins", {0.0f, 0.0f, 0.0f, 0.38f}, anchor, pos, {210, 64}, 32.0f);
  back->raycastTarget = false;
  picture(&back->gameObject(), "CoinIcon", {0.0f, 0.5f}, {34, 0}, {54, 54}, pictures::kCoin);
  bc::Text* label = ui::text(&back->gameObject(), "totalCoinText", "0", {0.0f, 0.5f}, {128, 0}, {130, 56}, 34.0f, c::gold,
                             bc::TextAnchor::MiddleLeft);
  label->bold = true;
  return label;
}

// The returned object is the shade, and switching it active or inactive shows or hides the window
// with it. It starts inactive, so callers fill `window` while the pop-up is hidden.
bc::GameObject* modal(bc::GameObject* parent, std::string_view name, glm::vec2 size, bc::GameObject*& window) {
  bc::Image* shade = ui::panel(parent, name, c::shade, 0.0f, 0.0f);
  bc::Image* box = card(&shade->gameObject(), "Window", {0.5f, 0.5f}, {0, 0}, size, c::panel);
  box->cornerRadius = 28.0f;
  window = &box->gameObject();
  shade->gameObject().addComponent<PanelWhoosh>();
  shade->gameObject().setActive(false);
  return &shade->gameObject();
}

bc::GameObject* notEnoughCoinsPopUp(bc::GameObject* parent, std::string_view name) {
  bc::GameObject* window = nullptr;
  bc::GameObject* popUp = modal(parent, name, {620, 340}, window);
  picture(window, "CoinIcon", {0.5f, 0.0f}, {0, 70}, {86, 86}, pictures::kCoin);
  ui::text(window, "Title", "Not enough coins", {0.5f, 0.0f}, {0, 150}, {560, 56}, 42.0f, c::gold)->bold = true;
  ui::text(window, "Hint", "Finish levels or watch a video in the store to earn more.", {0.5f, 0.0f}, {0, 205}, {560, 44}, 24.0f);
  bc::Button* close = ui::button(window, "ClosePopUp", "OK", {0.5f, 1.0f}, {0, -55}, {220, 70}, c::buttonBlue, 30.0f);
  bc::addFocusScope(*popUp, close, close);
  bc::Ref<bc::GameObject> ref = popUp;
  close->addListener([ref] {
    if (ref) ref->setActive(false);
  });
  return popUp;
}

bc::GameObject* region(bc::GameObject* parent, std::string_view name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                       glm::vec2 offset, glm::vec2 size) {
  bc::GameObject* o = bc::GameObject::create(name, parent);
  auto* r = o->addComponent<bc::UiRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->pivot = pivot;
  r->size = size;
  o->transform().setLocalPosition(glm::vec3(offset, 0.0f));
  return o;
}

// The first pass sums the widths, the second places the items. The sum starts at -gap because n
// items have n - 1 gaps between them. Two buttons 200 wide with a gap of 40 give 440, so `left`
// starts at -220 and centred pivots land at -120 and 120.
void CentredRow::lateUpdate() {
  bc::GameObject& row = gameObject();
  float width = -gap;
  for (int i = 0; i < row.childCount(); ++i) {
    bc::GameObject* item = row.child(i);
    if (const auto* r = item->activeSelf() ? item->getComponent<bc::UiRect>() : nullptr) width += r->size.x + gap;
  }
  float left = -0.5f * width;
  for (int i = 0; i < row.childCount(); ++i) {
    bc::GameObject* item = row.child(i);
    const auto* r = item->activeSelf() ? item->getComponent<bc::UiRect>() : nullptr;
    if (!r) continue;
    glm::vec3 p = item->transform().localPosition();
    // From the row's centre to the item's pivot.
    const float x = left + r->size.x * r->pivot.x;
    if (p.x != x) {
      p.x = x;
      item->transform().setLocalPosition(p);
    }
    left += r->size.x + gap;
  }
}

namespace {
// How far a press may wander before it counts as a drag, in reference pixels.
constexpr float kDragSlop = 12.0f;
}  // namespace

void StripButton::pointerDown(glm::vec2 p) {
  bc::Button::pointerDown(p);
  pressedAt_ = p;
  scrolling_ = false;
  // The strip gets the press before it is known to be a drag, so a later pointerDrag has a
  // starting point there.
  if (bc::ScrollView* s = strip.get()) s->pointerDown(p);
}

void StripButton::pointerDrag(glm::vec2 p) {
  // The flag holds until release, so coming back near the press point does not revive the click. A
  // move of 9 by 8 measures 12.04 and is a drag.
  if (!scrolling_ && glm::length(p - pressedAt_) > kDragSlop) {
    scrolling_ = true;
    pressed_ = false;  // no pressed tint, and no click on release
  }
  if (scrolling_)
    if (bc::ScrollView* s = strip.get()) s->pointerDrag(p);
}

void StripButton::pointerUp(glm::vec2 p, bool inside) {
  if (bc::ScrollView* s = strip.get()) s->pointerUp(p, inside);
  if (scrolling_) {
    scrolling_ = false;
    // Passes over Button::pointerUp for the base version, so the release is still handled but not
    // as a button press.
    bc::Selectable::pointerUp(p, inside);
    return;
  }
  bc::Button::pointerUp(p, inside);
}

namespace {
// The strip waits this long at rest before it settles, so a fresh screen first shows where it
// was scrolled to and a release is not fought mid-fling.
constexpr float kSettleDelay = 0.15f;
// Share of the remaining distance covered per second of settling.
constexpr float kSettleRate = 14.0f;
}  // namespace

void WholeCardStrip::lateUpdate() {
  bc::ScrollView* s = strip.get();
  if (!s || !s->content || pitch <= 0.0f) return;
  auto* view = s->gameObject().getComponent<bc::UiRect>();
  auto* content = s->content->getComponent<bc::UiRect>();
  bc::GameObject* parent = s->gameObject().parent();
  auto* space = parent ? parent->getComponent<bc::UiRect>() : nullptr;
  if (!view || !content || !space || space->rect.w <= 0.0f) return;  // not laid out yet

  // With the default spacing, content 2100 wide gives (2100 - 30 + 30) / 210 = 10 cards. The
  // minimum of 1 keeps the bounds of the clamp below in order.
  const int allCards = std::max(1, static_cast<int>(std::lround((content->size.x - 2.0f * edge + gap) / pitch)));
  const float available = space->rect.w - 2.0f * margin;
  // A parent 1000 wide leaves 952 inside the margins, room for 4.53 cards, so 4 are shown in a
  // view 840 wide.
  const int cards = std::clamp(static_cast<int>(std::floor((available - 2.0f * edge + gap) / pitch)), 1, allCards);
  const float width = viewWidthFor(cards);
  if (view->size.x != width) view->size.x = width;

  // For 10 cards with 4 in view the range is 1260 and the last stop is card 6. When every card
  // fits, the range is 0 and the strip rests at its start.
  const float range = std::max(0.0f, content->size.x - width);
  const float lastCard = std::floor(range / pitch + 0.5f);
  glm::vec3 position = content->transform().localPosition();
  const float along = std::clamp(-position.x, 0.0f, range) / pitch;
  if (s->dragging()) {
    dragged_ = true;
    aim_ = -1.0f;
    restSeconds_ = 0.0f;
    return;
  }
  const float dt = bc::Time::unscaledDeltaTime();
  // Notches add up from the card already aimed at, not from where the glide has got to, so three
  // quick ones move three cards.
  if (const float wheel = bc::input().scrollDelta(); wheel != 0.0f) {
    // A notch up goes back toward the first card.
    aim_ = std::clamp((aim_ >= 0.0f ? aim_ : std::round(along)) - (wheel > 0.0f ? 1.0f : -1.0f), 0.0f, lastCard);
    dragged_ = true;
    // Counts the wait as served, so the glide starts in this same update.
    restSeconds_ = kSettleDelay;
  }
  restSeconds_ += dt;
  if (restSeconds_ < kSettleDelay) return;

  float card = aim_ >= 0.0f ? aim_ : std::round(along);
  // Applies until the first drag or wheel notch, since dragged_ is not cleared again. With 4 cards
  // in view and keepInView 7, card 0 is clamped up to 4, which shows cards 4 to 7.
  if (!dragged_ && aim_ < 0.0f && keepInView >= 0) {
    const float keep = static_cast<float>(keepInView);
    card = std::clamp(std::clamp(card, keep - static_cast<float>(cards - 1), keep), 0.0f, lastCard);
  }
  // The card the keyboard or pad has focused stays in view.
  if (const bc::UiSystem* ui = bc::UiSystem::current(); ui && ui->focus().ringVisible())
    if (const bc::Selectable* f = ui->focus().focused(); f && f->gameObject().parent() == s->content.get()) {
      // A local x of 525 gives 510 / 210 = 2.43, so card 2. This clamp comes last and so overrides
      // both the wheel's aim and keepInView.
      const float focused = std::floor((f->gameObject().transform().localPosition().x - edge) / pitch);
      card = std::clamp(std::clamp(card, focused - static_cast<float>(cards - 1), focused), 0.0f, lastCard);
    }
  const float target = -std::min(card * pitch, range);
  if (position.x == target) {
    aim_ = -1.0f;
    return;
  }
  // At 60 frames a second this covers about 23% of what remains, and the cap of 1 stops a long
  // frame from overshooting. The snap below half a unit lets the exact comparison above succeed.
  const float step = std::min(1.0f, dt * kSettleRate);
  position.x = std::abs(target - position.x) < 0.5f ? target : position.x + (target - position.x) * step;
  content->transform().setLocalPosition(position);
}

}  // namespace brine::kit
