/*
 * Keeps one in-memory table of what each action is bound to, backed by names in the preferences
 * store. The table fills on first use: reading or rebinding goes through storage(), which calls
 * reload() once, and reload() can be called again when the store has changed. A rebind passes a
 * kind check, then a clash check against the other actions, and only then changes the table and
 * writes that action to the store. The actions' numeric values index the table and form the store
 * keys, so they must run from 0 without gaps, and reordering them would attach saved bindings to
 * other actions.
 */
#include "data/ControlBindings.h"

#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

namespace brine {
namespace {
using bc::Key;
using bc::PadAxis;
using bc::PadButton;

ControlBindings bindings;
bool loaded = false;

// Callers get a reference to the one shared table, so later rebinds show through a reference they
// already hold.
ControlBindings& storage() {
  if (!loaded) ControlBindings::reload();
  return bindings;
}

constexpr Action at(int i) { return static_cast<Action>(i); }

// Whether two bindings would answer to the same key, button or axis.
bool overlap(const Binding& a, const Binding& b) {
  // Key::None and the Count values mean "no input", so two empty fields never match; otherwise the
  // stick and the trigger, both without a key, would clash.
  return (a.key != Key::None && a.key == b.key) || (a.button != PadButton::Count && a.button == b.button) ||
         (a.axis != PadAxis::Count && a.axis == b.axis);
}
}  // namespace

Binding ControlBindings::defaults(Action action) {
  switch (action) {
    case Action::CastConfirm: return {Key::Space, PadButton::A, PadAxis::Count};
    case Action::Back: return {Key::Escape, PadButton::B, PadAxis::Count};
    case Action::Pause: return {Key::P, PadButton::Start, PadAxis::Count};
    case Action::HoldReel: return {Key::Space, PadButton::A, PadAxis::Count};
    case Action::ReelUp: return {Key::W, PadButton::RightShoulder, PadAxis::Count};
    case Action::ReelDown: return {Key::S, PadButton::LeftShoulder, PadAxis::Count};
    case Action::ReelStick: return {Key::None, PadButton::Count, PadAxis::LeftY};
    case Action::ReelTrigger: return {Key::None, PadButton::Count, PadAxis::TriggerRight};
  }
  return {};
}

// Tests both orders because bind() and reload() pass the pair either way round. Without this
// exception the defaults themselves would clash, since both actions start on Space and A.
bool ControlBindings::mayShare(Action a, Action b) {
  return (a == Action::CastConfirm && b == Action::HoldReel) || (a == Action::HoldReel && b == Action::CastConfirm);
}

const ControlBindings& ControlBindings::current() { return storage(); }

// The number is the action's value plus one: CastConfirm (0) uses 1, ReelTrigger (7) uses 8.
std::string ControlBindings::keyKey(Action action) {
  return std::string(Utility::CONTROL_KEY) + std::to_string(static_cast<int>(action) + 1);
}
std::string ControlBindings::padKey(Action action) {
  return std::string(Utility::CONTROL_PAD) + std::to_string(static_cast<int>(action) + 1);
}

void ControlBindings::reload() {
  // Set before the work starts; the code below writes to `bindings` directly and never through
  // storage(), which would otherwise call back here.
  loaded = true;
  for (int i = 0; i < kActionCount; ++i) {
    const Action action = at(i);
    // Starting from the defaults means an absent or rejected name leaves a usable input, and
    // nothing from a previous load survives.
    Binding b = defaults(action);
    if (!isAxis(action)) {
      if (bc::Prefs::hasKey(keyKey(action))) {
        const std::string name = bc::Prefs::getString(keyKey(action));
        const Key k = bc::keyFromName(name);
        if (reserved(k)) bc::logLine("Controls: stored key '" + name + "' for " + std::string(label(action)) + " is not usable; the default stays");
        else b.key = k;
      }
      if (bc::Prefs::hasKey(padKey(action))) {
        const std::string name = bc::Prefs::getString(padKey(action));
        const PadButton p = bc::padButtonFromName(name);
        if (p == PadButton::Count) bc::logLine("Controls: stored pad button '" + name + "' for " + std::string(label(action)) + " is unknown; the default stays");
        else b.button = p;
      }
    } else if (bc::Prefs::hasKey(padKey(action))) {
      const std::string name = bc::Prefs::getString(padKey(action));
      const PadAxis a = bc::padAxisFromName(name);
      if (a == PadAxis::Count) bc::logLine("Controls: stored pad axis '" + name + "' for " + std::string(label(action)) + " is unknown; the default stays");
      else b.axis = a;
    }
    bindings.bindings_[static_cast<std::size_t>(i)] = b;
  }
  // A store written elsewhere (a save code) could bind one input twice: the later action gives
  // way, one input at a time, so every action still answers to something.
  for (int i = 0; i < kActionCount; ++i)
    for (int j = 0; j < i; ++j) {
      // Each pair is visited once, with j below i, so the lower-numbered action keeps its input.
      // The fallback changes memory only; the stored names stay as they are.
      if (mayShare(at(i), at(j))) continue;
      Binding& later = bindings.bindings_[static_cast<std::size_t>(i)];
      const Binding& earlier = bindings.bindings_[static_cast<std::size_t>(j)];
      if (!overlap(later, earlier)) continue;
      bc::logLine("Controls: " + std::string(label(at(i))) + " clashed with " + std::string(label(at(j))) + "; its defaults are back");
      later = defaults(at(i));
    }
}

// `wanted` carries one set field, the others being empty. All other actions are checked before
// anything changes, so Taken leaves table and store untouched. With the defaults, asking for W on
// Back returns Taken with ReelUp in `holder`, which may be null.
BindResult ControlBindings::bind(Action action, const Binding& wanted, Action* holder) {
  for (int i = 0; i < kActionCount; ++i) {
    const Action other = at(i);
    if (other == action || mayShare(action, other)) continue;
    if (overlap(wanted, of(other))) {
      if (holder) *holder = other;
      return BindResult::Taken;
    }
  }
  Binding& b = bindings_[static_cast<std::size_t>(action)];
  // Only the set field is copied, so a new key leaves the pad button alone.
  if (wanted.key != Key::None) b.key = wanted.key;
  if (wanted.button != PadButton::Count) b.button = wanted.button;
  if (wanted.axis != PadAxis::Count) b.axis = wanted.axis;
  store(action);
  return BindResult::Stored;
}

BindResult ControlBindings::bindKey(Action action, Key key, Action* holder) {
  if (isAxis(action)) return BindResult::WrongKind;
  // Key::None counts as reserved, so a key can be replaced but not cleared.
  if (reserved(key)) return BindResult::Reserved;
  return storage().bind(action, {key, PadButton::Count, PadAxis::Count}, holder);
}

BindResult ControlBindings::bindButton(Action action, PadButton button, Action* holder) {
  if (isAxis(action)) return BindResult::WrongKind;
  if (button == PadButton::Count) return BindResult::Reserved;
  return storage().bind(action, {Key::None, button, PadAxis::Count}, holder);
}

BindResult ControlBindings::bindAxis(Action action, PadAxis axis, Action* holder) {
  if (!isAxis(action)) return BindResult::WrongKind;
  if (axis == PadAxis::Count) return BindResult::Reserved;
  return storage().bind(action, {Key::None, PadButton::Count, axis}, holder);
}

void ControlBindings::resetToDefaults() {
  ControlBindings& s = storage();
  // store() opens its own transaction inside this one for button actions, so this relies on
  // transactions nesting.
  bc::Prefs::transaction([&] {
    for (int i = 0; i < kActionCount; ++i) {
      s.bindings_[static_cast<std::size_t>(i)] = defaults(at(i));
      s.store(at(i));
    }
  });
}

void ControlBindings::store(Action action) const {
  const Binding& b = of(action);
  // Axis actions write the pad entry alone, the only one reload() reads for them.
  if (isAxis(action)) {
    bc::Prefs::setString(padKey(action), bc::padAxisName(b.axis));
    return;
  }
  bc::Prefs::transaction([&] {
    bc::Prefs::setString(keyKey(action), bc::keyName(b.key));
    bc::Prefs::setString(padKey(action), bc::padButtonName(b.button));
  });
}

// Also names the action in the log lines of reload(); a value outside the enumeration gives an
// empty text.
std::string_view ControlBindings::label(Action action) {
  switch (action) {
    case Action::CastConfirm: return "Cast / confirm";
    case Action::Back: return "Back";
    case Action::Pause: return "Pause";
    case Action::HoldReel: return "Hold to reel";
    case Action::ReelUp: return "Reel up";
    case Action::ReelDown: return "Reel down";
    case Action::ReelStick: return "Reel (stick)";
    case Action::ReelTrigger: return "Reel (trigger)";
  }
  return "";
}

std::string_view ControlBindings::id(Action action) {
  switch (action) {
    case Action::CastConfirm: return "Cast";
    case Action::Back: return "Back";
    case Action::Pause: return "Pause";
    case Action::HoldReel: return "HoldReel";
    case Action::ReelUp: return "ReelUp";
    case Action::ReelDown: return "ReelDown";
    case Action::ReelStick: return "ReelStick";
    case Action::ReelTrigger: return "ReelTrigger";
  }
  return "";
}

}  // namespace brine
