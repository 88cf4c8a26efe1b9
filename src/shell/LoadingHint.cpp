/*
 * Drives the bar and the dots from one running total of frame time.
 */
#include "shell/LoadingHint.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace brine {

void LoadingHint::update() {
  elapsed_ += bc::Time::deltaTime();
  if (bar) bar->fillAmount = std::clamp(elapsed_ / std::max(seconds, 0.01f), 0.0f, 1.0f);
  // 1.3 s gives step 3, three dots; 1.7 s gives step 4, back to none.
  const int dots = static_cast<int>(elapsed_ / 0.4f) % 4;
  if (dots == shownDots_ || !label) return;
  shownDots_ = dots;
  static const char* const kTexts[] = {"Loading", "Loading.", "Loading..", "Loading..."};
  label->text = kTexts[dots];
}

}  // namespace brine
