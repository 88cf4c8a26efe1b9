#pragma once
// The level clock: counts the level's time allowance down while a fish is fished and shows it.
// At zero the game freezes (time scale 0) and the extra-minute offer opens. It never runs while
// the first level's tutorial is on.
#include "platform/core/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class Timer : public bc::Behaviour {
 public:
  float timeLeft = 60.0f;
  bc::Ref<bc::Text> timerText;
  bc::Ref<bc::GameObject> timeUpPanel;  // carried; the offer panel is GamePlay's
  bc::Ref<bc::Animator> timeUpAnim;     // carried
  bool isOverPanelActive = false;
  bool canStart = false;  // the clock is running

  // Both do nothing while the first level's tutorial runs.
  void StartTimer(float totalTime);
  void ResumeTimer();
  void StopTimer();

  void update() override;

 private:
  void refreshLabel();
  void timeUp();
};

}  // namespace brine
