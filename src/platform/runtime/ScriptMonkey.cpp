/*
 * Turns random draws into pointer and key gestures that span several frames. step() counts the
 * running gesture down; once the count has run out, the same call lets go and has begin() press
 * something new and draw its length. gesture_, slider_, key_ and framesLeft_ carry the gesture
 * from frame to frame, so a caller that stops stepping must call letGo() or the pointer or key
 * stays down.
 */
#include "platform/runtime/ScriptMonkey.h"

#include <vector>

#include "platform/runtime/ScriptPlayer.h"
#include "platform/ui/UiSystem.h"

namespace bc {
namespace {
// The keys the game answers to.
constexpr Key kKeys[] = {Key::Space, Key::Escape, Key::W, Key::S, Key::Enter, Key::Backspace};

template <typename T>
std::vector<T*> activeWidgets(Engine& engine) {
  std::vector<T*> found;
  engine.forEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy() || o.isMarkedForDestroy()) return;
    if (auto* w = o.getComponent<T>())
      if (w->isActiveAndEnabled() && w->interactable) found.push_back(w);
  });
  return found;
}
}  // namespace

int ScriptMonkey::frames(int least, int most) { return std::uniform_int_distribution<int>(least, most)(rng_); }

float ScriptMonkey::unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

// One roll picks the gesture by bands: 45% a button, 15% a slider, 12% a hold, 10% a tap anywhere,
// 8% a key, the rest idle. A button or slider roll that finds nothing to press falls through to
// idle.
void ScriptMonkey::begin(Engine& engine, Input& input, ScriptPointer& pointer) {
  const float roll = unit();
  const glm::vec2 screenSize(static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height));
  UiSystem* ui = UiSystem::current();
  if (roll < 0.45f) {
    // A button a person could press: active, interactable and not covered.
    std::vector<Button*> pressable;
    for (Button* b : activeWidgets<Button>(engine)) {
      glm::vec2 p;
      if (ScriptPlayer::widgetCentre(b->gameObject(), p) && (!ui || ui->selectableAt(p) == b)) pressable.push_back(b);
    }
    // An empty list must not reach the draw, since size() - 1 would wrap round to a huge index.
    if (!pressable.empty()) {
      glm::vec2 p;
      ScriptPlayer::widgetCentre(pressable[std::uniform_int_distribution<std::size_t>(0, pressable.size() - 1)(rng_)]->gameObject(), p);
      pointer.press(p);
      gesture_ = Gesture::Tap;
      framesLeft_ = frames(1, 3);
      return;
    }
  } else if (roll < 0.60f) {
    std::vector<Slider*> sliders = activeWidgets<Slider>(engine);
    if (!sliders.empty()) {
      Slider* s = sliders[std::uniform_int_distribution<std::size_t>(0, sliders.size() - 1)(rng_)];
      glm::vec2 p;
      if (ScriptPlayer::sliderPoint(*s, s->value(), p)) {
        slider_ = &s->gameObject();
        pointer.press(p);
        gesture_ = Gesture::Slide;
        framesLeft_ = frames(5, 90);
        return;
      }
    }
  } else if (roll < 0.72f) {
    pointer.press(glm::vec2(unit(), unit()) * screenSize);
    gesture_ = Gesture::Hold;
    framesLeft_ = frames(10, 150);
    return;
  } else if (roll < 0.82f) {
    pointer.press(glm::vec2(unit(), unit()) * screenSize);
    gesture_ = Gesture::Tap;
    framesLeft_ = 1;
    return;
  } else if (roll < 0.90f) {
    key_ = kKeys[std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(rng_)];
    input.keyPress(key_);
    gesture_ = Gesture::Key;
    framesLeft_ = frames(1, 20);
    return;
  }
  gesture_ = Gesture::Idle;
  framesLeft_ = frames(1, 60);
}

void ScriptMonkey::step(Engine& engine, Input& input, ScriptPointer& pointer) {
  // With framesLeft_ at 1 after a press, the next step only counts down and the one after it lets
  // go.
  if (framesLeft_ > 0) {
    --framesLeft_;
    if (gesture_ == Gesture::Slide) {
      // Wander along the slider while it is held, as a thumb does.
      if (GameObject* o = slider_.get())
        if (auto* s = o->getComponent<Slider>()) {
          glm::vec2 p;
          if (ScriptPlayer::sliderPoint(*s, s->minValue + unit() * (s->maxValue - s->minValue), p)) pointer.move(p);
        }
    } else if (gesture_ == Gesture::Hold && unit() < 0.2f) {
      // Drifts by up to 20 pixels along each axis, in about one frame of five.
      pointer.move(pointer.position() + glm::vec2(unit() - 0.5f, unit() - 0.5f) * 40.0f);
    }
    return;
  }
  letGo(input, pointer);
  begin(engine, input, pointer);
}

// With nothing held this sends no input, so step() can call it before the first gesture too.
void ScriptMonkey::letGo(Input& input, ScriptPointer& pointer) {
  if (pointer.held()) pointer.release();
  if (key_ != Key::None) input.keyRelease(key_);
  key_ = Key::None;
  slider_.reset();
  gesture_ = Gesture::Idle;
}

}  // namespace bc
