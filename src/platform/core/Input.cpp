/*
 * Turns platform events into the input state of one frame. beginFrame clears the edges of the last
 * frame and the event methods then set new ones, so it has to run before a frame's events are fed
 * in. Held flags, positions and axes carry over until an event changes them. Pointer calls also go
 * to fingerEvent as finger 0, so pointer and touches share one list. The name tables map enum
 * values to text and back by index.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {
constexpr std::string_view kKeyNames[] = {
    "None", "Escape", "Space", "Enter", "Backspace", "Tab", "Left", "Right", "Up", "Down", "LeftControl",
    "RightControl", "LeftShift", "RightShift", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8",
    "9", "F1", "F11", "F12"};
// A name's index is its enum value, so the table must follow the order of Key. This catches a
// missing or extra entry, but not two swapped ones.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
constexpr std::string_view kPadButtonNames[] = {"A",         "B",          "X",         "Y",
                                                "Back",      "Guide",      "Start",     "LeftStick",
                                                "RightStick", "LeftShoulder", "RightShoulder", "DpadUp",
                                                "DpadDown",  "DpadLeft",   "DpadRight"};
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(PadButton::Count));
constexpr std::string_view kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
static_assert(std::size(kPadAxisNames) == static_cast<std::size_t>(PadAxis::Count));
}  // namespace

PadButton padButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kPadButtonNames); ++i)
    if (kPadButtonNames[i] == name) return static_cast<PadButton>(i);
  // Count is one past the last button, so padPress and padRelease ignore the result of an unknown
  // name.
  return PadButton::Count;
}
std::string_view padButtonName(PadButton b) { return kPadButtonNames[static_cast<std::size_t>(b)]; }
PadAxis padAxisFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kPadAxisNames); ++i)
    if (kPadAxisNames[i] == name) return static_cast<PadAxis>(i);
  return PadAxis::Count;
}
std::string_view padAxisName(PadAxis a) { return kPadAxisNames[static_cast<std::size_t>(a)]; }

Key keyFromName(std::string_view name) {
  for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  if (name == "Return") return Key::Enter;
  return Key::None;
}
std::string_view keyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

void Input::beginFrame() {
  pointerDown_ = pointerUp_ = false;
  down_.fill(false);
  up_.fill(false);
  padDown_.fill(false);
  padUp_.fill(false);
  scroll_ = 0.0f;
  text_.clear();
  focusLost_ = focusGained_ = false;
  // Ended touches are gone; the others are stationary until they move again.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}

Touch* Input::findTouch(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Input::fingerEvent(int id, glm::vec2 position, TouchPhase phase) {
  Touch* t = findTouch(id);
  if (!t) {
    // Only Began can add a touch; a move or end for a finger that isn't listed is dropped.
    if (phase != TouchPhase::Began) return;
    touches_.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
    return;
  }
  // Deltas add up over a frame's events: a resting touch that moves from x 10 to 14 and then to 17
  // reports 7.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A touch that began this frame reports Began even if it also moved.
  if (t->phase != TouchPhase::Began || phase == TouchPhase::Ended) t->phase = phase;
}

void Input::pointerPress(glm::vec2 p) {
  pointerDown_ = true;
  pointerHeld_ = true;
  pointerPosition_ = p;
  fingerEvent(0, p, TouchPhase::Began);
}
void Input::pointerMove(glm::vec2 p) {
  pointerPosition_ = p;
  // A touch released this frame stays listed as Ended until beginFrame. Passing on a later move
  // would turn it back to Moved, and it would outlive the release.
  if (pointerHeld_) fingerEvent(0, p, TouchPhase::Moved);
}
void Input::pointerRelease(glm::vec2 p) {
  pointerUp_ = true;
  pointerHeld_ = false;
  pointerPosition_ = p;
  fingerEvent(0, p, TouchPhase::Ended);
}
void Input::setFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  (focused ? focusGained_ : focusLost_) = true;
}
void Input::keyPress(Key k) {
  auto i = static_cast<std::size_t>(k);
  // Repeated presses of a held key set no new edge. A press and release within one frame leave
  // both down and up set, with held false.
  if (!held_[i]) down_[i] = true;
  held_[i] = true;
}
void Input::keyRelease(Key k) {
  auto i = static_cast<std::size_t>(k);
  if (held_[i]) up_[i] = true;
  held_[i] = false;
}

}  // namespace bc

namespace bc {
void Input::padPress(PadButton b) {
  const auto i = static_cast<std::size_t>(b);
  if (i >= padHeld_.size()) return;
  if (!padHeld_[i]) padDown_[i] = true;
  padHeld_[i] = true;
}
void Input::padRelease(PadButton b) {
  const auto i = static_cast<std::size_t>(b);
  if (i >= padHeld_.size()) return;
  if (padHeld_[i]) padUp_[i] = true;
  padHeld_[i] = false;
}
void Input::setPadAxis(PadAxis a, float value) {
  const auto i = static_cast<std::size_t>(a);
  if (i >= padAxes_.size()) return;
  const bool trigger = a == PadAxis::TriggerLeft || a == PadAxis::TriggerRight;
  if (!std::isfinite(value)) value = 0.0f;  // a broken driver reading reads as centred
  // Triggers have no negative side: -0.2 becomes 0 on a trigger but stays -0.2 on a stick.
  padAxes_[i] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}
void Input::setPadConnected(bool connected) {
  padConnected_ = connected;
  if (connected) return;
  // Goes through padRelease so that the game sees an up edge for each button that was held.
  for (std::size_t i = 0; i < padHeld_.size(); ++i)
    if (padHeld_[i]) padRelease(static_cast<PadButton>(i));
  padAxes_.fill(0.0f);
}
}  // namespace bc
