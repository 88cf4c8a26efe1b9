#pragma once
// What each of the game's actions is bound to: a key and a gamepad button, or for the reel's two
// axes a gamepad axis. The player rebinds them on the controls page; every change is stored at
// once and kept in memory, so the play scene reads them each frame without a store look-up and a
// change made mid-level holds from the next frame.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Input.h"

namespace brine {

enum class Action : std::uint8_t {
  CastConfirm,  // casts the line; confirms
  Back,         // backs out (in play: pauses, and resumes from the pause panel)
  Pause,        // pauses and resumes
  HoldReel,     // the one-button reel: winds while held
  ReelUp,
  ReelDown,
  ReelStick,    // an axis that moves the reel at a rate (the stick springs back to rest)
  ReelTrigger,  // an axis whose depth is the reel's position
};
inline constexpr int kActionCount = 8;

struct Binding {
  bc::Key key = bc::Key::None;                    // button actions
  bc::PadButton button = bc::PadButton::Count;   // button actions
  bc::PadAxis axis = bc::PadAxis::Count;         // axis actions
};

// Why a binding was not taken.
enum class BindResult { Stored, Taken, Reserved, WrongKind };

class ControlBindings {
 public:
  const Binding& of(Action action) const { return bindings_[static_cast<std::size_t>(action)]; }

  static bool isAxis(Action action) { return action == Action::ReelStick || action == Action::ReelTrigger; }
  static Binding defaults(Action action);
  // Two actions may share an input when they never want it at the same moment: the cast button
  // is gone once the line is out, and the one-button reel only winds after that.
  static bool mayShare(Action a, Action b);
  // Keys the window keeps for itself (fullscreen, screenshot).
  static bool reserved(bc::Key key) { return key == bc::Key::F11 || key == bc::Key::F12 || key == bc::Key::None; }

  // The set in use: loaded from the store on first use and after reload().
  static const ControlBindings& current();
  // Reads every binding from the store again (a save code may have replaced them). A stored name
  // the game does not know, or one that clashes with an earlier action, falls back to the default.
  static void reload();

  // Rebinds and stores at once; on Taken, `holder` names the action that has the input.
  static BindResult bindKey(Action action, bc::Key key, Action* holder = nullptr);
  static BindResult bindButton(Action action, bc::PadButton button, Action* holder = nullptr);
  static BindResult bindAxis(Action action, bc::PadAxis axis, Action* holder = nullptr);
  static void resetToDefaults();

  // What the controls page shows: "Cast / confirm" and so on.
  static std::string_view label(Action action);
  // Short, for button names in scripts and logs: "Cast", "Back", "HoldReel", ...
  static std::string_view id(Action action);
  // The store's keys (+ the action's number, 1 to kActionCount): the key's name, and the pad
  // button's or axis's name.
  static std::string keyKey(Action action);
  static std::string padKey(Action action);

 private:
  BindResult bind(Action action, const Binding& wanted, Action* holder);
  void store(Action action) const;
  std::array<Binding, kActionCount> bindings_{};
};

}  // namespace brine
