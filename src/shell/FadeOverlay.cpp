/*
 * Scales the alphas of the child graphics by one shared opacity: awake() records them, onEnable()
 * restarts the ramp and update() advances it.
 */
#include "shell/FadeOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace brine {

void FadeOverlay::awake() {
  std::vector<bc::Graphic*> graphics;
  gameObject().getComponentsInChildren<bc::Graphic>(graphics, true);
  for (bc::Graphic* g : graphics) designed_.emplace_back(g, g->color.a);
}

void FadeOverlay::onEnable() {
  opacity_ = fadeSeconds > 0.0f ? 0.0f : 1.0f;
  apply();
}

void FadeOverlay::update() {
  if (opacity_ >= 1.0f) return;
  opacity_ = std::min(1.0f, opacity_ + bc::Time::unscaledDeltaTime() / std::max(fadeSeconds, 1e-3f));
  apply();
}

void FadeOverlay::apply() {
  // Multiplies the recorded alpha, not the current one: 0.8 at half opacity gives 0.4.
  for (auto& [graphic, alpha] : designed_)
    if (graphic) graphic->color.a = alpha * opacity_;
}

}  // namespace brine
