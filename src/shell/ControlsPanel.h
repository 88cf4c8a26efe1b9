#pragma once
// The "Controls" page over any scene (the settings and the pause panel open it): every action
// with its key and its gamepad button (or axis). Choosing one of them and pressing the new key or
// button rebinds it at once; an input another action has is refused and the page says whose it
// is; "Reset to defaults" brings back the game's own set. While the page is open the game's
// actions are quiet, so the keys pressed here do nothing else; Back closes it.
#include <array>
#include <cstdint>
#include <string>

#include "data/ControlBindings.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class ControlsPanel : public bc::Behaviour {
 public:
  static inline bc::Ref<ControlsPanel> instance;  // the open page, if any

  enum class Column { Key, Pad };

  // Opens the page, or returns the open one.
  static ControlsPanel* open();
  // Starts waiting for the new key or pad input of one action; the same choice again cancels.
  void listen(Action action, Column column);
  void resetToDefaults();
  void close();
  bool listening() const { return listening_; }

  void awake() override;
  void update() override;
  void onDestroy() override;

  std::array<bc::Ref<bc::Text>, kActionCount> keyLabels, padLabels;
  std::array<bc::Ref<bc::Image>, kActionCount> keyFaces, padFaces;  // the buttons' backgrounds
  bc::Ref<bc::Text> message;

 private:
  void take(BindResult result, Action holder, const std::string& inputName);
  void refresh();
  void say(const std::string& text, bool refused);

  bool listening_ = false;
  Action action_ = Action::CastConfirm;
  Column column_ = Column::Key;
  bool armed_ = false;  // false until the first update after the choice: the choosing press is not the answer
};

// How the page names a pad button or axis ("A", "RB", "D-pad up", "Right trigger", ...).
std::string_view padInputLabel(bc::PadButton button);
std::string_view padInputLabel(bc::PadAxis axis);

}  // namespace brine
