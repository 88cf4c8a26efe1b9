#pragma once
// The first level's lesson: texts and a hand point at each control in turn, and during the fight
// the fish pulls only while the player holds the reel. The play scene's routines ask `instance`
// whether the lesson runs; a slot whose tutorial went with its scene reads empty.
#include <string>

#include "platform/core/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class TutorialController : public bc::Behaviour {
 public:
  static inline bc::Ref<TutorialController> instance;

  bc::Ref<bc::GameObject> tutorialPanel;  // animator triggers "0", "SlidingDown", "SlidingUp", "ClickSlider"
  bc::Ref<bc::GameObject> hand;
  bc::Ref<bc::Text> tutorialText;
  bc::Ref<bc::Text> tutorialText2;
  bool isTouched = false;  // the player holds the reel
  bc::Ref<bc::Slider> userslider;  // carried
  bc::Ref<bc::GameObject> arrowUp;
  bc::Ref<bc::GameObject> arrowDown;
  // 0 before the cast, 1 from the cast to the first hold, 2 in the guided fight, 4 after landing.
  int counter = 0;
  bc::Ref<bc::GameObject> indicator;  // glow around the reel: "IndicatorShow", "IndicatorOff"
  float holdRottorTimer = 0.0f;       // carried

  void Tutorial();
  void TouchedRottor() { isTouched = true; }
  void NOtTouchingBar() { isTouched = false; }
  void IfSlideUp();
  void IfSlideDown();
  void IndicatorGlow();
  void IndicatorStopGlow();

  // Tutorial text `index` of the level controller's list; empty when the list has no such entry.
  static const std::string& textAt(int index);
  // The panel's animator (on tutorialPanel), or null.
  bc::Animator* panelAnimator() const;

  void onEnable() override;
  void start() override;
};

}  // namespace brine
