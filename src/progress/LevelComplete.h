#pragma once
// The level result screen ("LevelWin"): records the highest finished level, plays the win or
// lose jingle, counts the earned coins and points up and offers replay, level selection and the
// next level.
#include <vector>

#include "platform/core/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/ui/Widgets.h"

namespace brine {

class LevelComplete : public bc::Behaviour {
 public:
  // The coins' count-up ticks at most this often (and once on its last step).
  static constexpr float kCoinTickSeconds = 0.055f;

  bc::Ref<bc::Animator> leveltTextanimator;  // triggers "Complete" and "Failed"
  bc::Ref<bc::Text> coinText;
  bc::Ref<bc::GameObject> CONTINUEBUTTON;
  bc::Ref<bc::Text> points;
  bc::Ref<bc::GameObject> assistedMark;  // shown on a win with the fight eased
  std::vector<bc::Ref<bc::GameObject>> buttonToDeActivate;  // hidden after the last level, 20

  bc::Routine CoinUpdate();
  bc::Routine PointsUpdate();
  void Replay();
  void Lobby();
  void Continue();

  void start() override;

 private:
  // Counts `label` up to `target` a step a frame; `ticks`: with coin ticks as it goes.
  bc::Routine CountUp(bc::Ref<bc::Text> label, int target, bool ticks);
};

}  // namespace brine
