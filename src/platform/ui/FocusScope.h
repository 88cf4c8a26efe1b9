#pragma once
// A panel that takes the keyboard and pad focus while it is shown. Scopes stack in the order they
// were shown: the last one shown is on top, so a pop-up opened over a page sits above it. A modal
// scope keeps focus inside itself (the screen below cannot be reached until it closes).
#include <vector>

#include "platform/ui/Widgets.h"

namespace bc {

class FocusScope : public Behaviour {
 public:
  bool modal = true;
  // Focused when the scope opens; without one, the first control in reading order.
  Ref<Selectable> primary;
  // What Escape or the pad's B press; without one, Escape is left to the screen's own code.
  Ref<Button> back;
  // The fight's screen keeps the arrows, Enter and the D-pad for play while this is on top;
  // only Tab and Shift+Tab move the focus.
  bool keysForPlay = false;

  void onEnable() override;
  void onDisable() override;

  // Shown scopes, lowest first.
  static const std::vector<Ref<FocusScope>>& shown();
  static FocusScope* top();

  // Focus navigation side: where focus goes back to when this scope closes.
  Ref<Selectable> returnFocus;
};

// Adds a modal scope to `panel` with its default control and back action.
FocusScope* addFocusScope(GameObject& panel, Selectable* primary, Button* back);

}  // namespace bc
