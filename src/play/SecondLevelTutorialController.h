#pragma once
// The second level's hint: while its first task has no fish yet, letting go of the reel during
// the fight brings up a hand and a text asking to hold it (the pull sweep shows and clears them).
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class SecondLevelTutorialController : public bc::Behaviour {
 public:
  static inline bc::Ref<SecondLevelTutorialController> instance;

  bool isTouched = false;
  bc::Ref<bc::GameObject> hand;
  bool tutorialSecondOn = true;  // cleared when the fish is landed
  bc::Ref<bc::Text> secondLevelTutorialText;

  void TouchedRottor() { isTouched = true; }
  void NOtTouchingBar() { isTouched = false; }

  void onEnable() override { instance = this; }
};

}  // namespace brine
