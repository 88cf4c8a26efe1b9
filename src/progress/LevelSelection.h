#pragma once
// Level selection: one button per level on a scrolling strip, the point total, and Continue,
// Back and leaderboard buttons. Picking an unlocked level plays its "Clicked" animation, sends
// every other button back to rest with "reverse" and reveals Continue, which makes that level
// current and opens the objective screen.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class LevelSelection : public bc::Behaviour {
 public:
  static inline bc::Ref<LevelSelection> instance;

  std::vector<bc::Ref<bc::GameObject>> levelbuttons;  // each carries a Level and an Animator
  int32_t levelNo = 0;                                // the picked level; 0 until one is picked
  bc::Ref<bc::GameObject> continueButton;
  bc::Ref<bc::ScrollView> viewportParent;  // the strip of level buttons
  bc::Ref<bc::Text> score;

  void BacktoDefult(int32_t levelno);
  void Continue();
  void Back();
  void ShowLeaderBoard();

  void awake() override;
  void start() override;
};

}  // namespace brine
