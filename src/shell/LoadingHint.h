#pragma once
// The splash screen's loading hint: a bar that fills over the splash's pause and a label whose
// dots count along, so the screen visibly lives while the game gets ready.
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class LoadingHint : public bc::Behaviour {
 public:
  float seconds = 5.0f;
  bc::Ref<bc::Image> bar;
  bc::Ref<bc::Text> label;

  void update() override;

 private:
  float elapsed_ = 0.0f;
  int shownDots_ = -1;
};

}  // namespace brine
