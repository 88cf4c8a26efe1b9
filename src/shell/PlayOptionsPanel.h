#pragma once
// The "Play options" page over any scene (the settings and the pause panel open it): one switch
// a line for each PlayOptions entry and the text size (100, 125, 150 %, one press each), each
// stored the moment it is pressed, so a fight already under way takes it in its next frame. Goes
// with the scene it was opened in.
#include <array>

#include "data/PlayOptions.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class PlayOptionsPanel : public bc::Behaviour {
 public:
  static inline bc::Ref<PlayOptionsPanel> instance;  // the open page, if any

  // Opens the page, or returns the open one.
  static PlayOptionsPanel* open();
  void toggle(PlayOption option);
  // The next text size of the offered three, stored and shown at once.
  void nextTextSize();
  void close();

  void awake() override;
  void onDestroy() override;

  std::array<bc::Ref<bc::Text>, kPlayOptionCount> states;  // "ON" / "OFF" beside each switch
  bc::Ref<bc::Text> textSizeState;                        // "100 %", "125 %" or "150 %"

 private:
  void refresh();
};

}  // namespace brine
