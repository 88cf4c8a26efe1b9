#pragma once
// Gives the loader's overlay its own fade: each time the overlay is shown, its graphics ramp up
// from clear to the alpha the scene gave them. Counts unscaled time, so the fade also runs while
// the game stands still.
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class FadeOverlay : public bc::Behaviour {
 public:
  float fadeSeconds = 0.35f;
  float opacity() const { return opacity_; }

  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void apply();
  std::vector<std::pair<bc::Ref<bc::Graphic>, float>> designed_;  // each graphic and its alpha
  float opacity_ = 0.0f;
};

}  // namespace brine
