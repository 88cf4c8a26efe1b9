#pragma once
// Keyboard and pad focus over the widgets: Tab / Shift+Tab go through the controls in reading
// order, the arrows and the D-pad move to the nearest control in that direction, Enter or A
// presses the focused control through the same path as a click, Escape or B presses the top
// scope's back action. Only what a click could press now is reachable: a control that is shown,
// interactable and the first thing under the pointer at its centre, inside the top modal scope.
// The focus ring shows from the first navigation key until the pointer or a finger is used.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Input.h"
#include "platform/ui/Widgets.h"

namespace bc {

class FocusScope;
class UiSystem;

enum class FocusMove : std::uint8_t { Next, Previous, Left, Right, Up, Down };

class FocusNavigator {
 public:
  explicit FocusNavigator(UiSystem& ui);

  // Reads this frame's keys and pad buttons; called by the UI system after the pointer.
  // `editing` is whether text entry was on when the frame began (it keeps its keys).
  void update(Input& in, bool editing);

  Selectable* focused() const { return focused_.get(); }
  bool ringVisible() const { return ringVisible_ && focused_; }
  // Whether Escape / B was taken this frame (a back action pressed or text entry ended), so
  // the screen's own Escape handling leaves it alone.
  bool backTaken() const { return backTaken_; }
  // Whether a modal scope is up.
  bool modalOpen() const;

  // Keys and pad buttons are left alone up to and including engine frame `frame`: a page that
  // takes the next key itself (a rebinding) asks for this frame or the next, again each frame.
  void quietThrough(std::int64_t frame) { quietUntil_ = frame; }

  // The game's own Back input (a rebinding) also backs out, beside Escape and pad B, which
  // always do so a player can never lock themselves in a page.
  std::function<bool()> extraBack;

  void focus(Selectable* s);
  // What the pointer pressed: focus follows it without scrolling anything.
  void followPointer(Selectable* s) { focused_ = s; }
  void move(FocusMove m);
  // Presses the focused control as a click would.
  void activate();
  // The controls focus can reach now, in reading order (into a reused buffer).
  const std::vector<Selectable*>& reachable();
  bool isReachable(Selectable* s);

  // Scope side.
  void scopeOpened(FocusScope& scope);
  void scopeClosed(FocusScope& scope);

  // The focused control's drawn rect in screen pixels from the top left, for the ring.
  bool focusedRect(UiRectF& out, UiRectF* clip) const;

 private:
  bool keysForPlay() const;
  void settleAfterScopeChange();
  void scrollIntoView(Selectable& s);
  void step(Selectable& s, int direction);

  UiSystem& ui_;
  Ref<Selectable> focused_;
  Ref<FocusScope> pendingDefault_;  // opened: focus its default once it can be reached
  int pendingFrames_ = 0;           // a panel that never shows a control is given up on
  Ref<Selectable> pendingReturn_;   // closed: focus goes back here
  std::int64_t quietUntil_ = -1;
  bool ringVisible_ = false;
  bool backTaken_ = false;
  std::vector<Selectable*> reachable_;
};

}  // namespace bc
