#pragma once
// The frame rate in the bottom tenth of the screen, measured over `interval` seconds of real
// time. Shown only when the settings ask for it (showFps); it measures either way.
#include <string>

#include "platform/core/Behaviour.h"

namespace brine {

class FpsDisplay : public bc::Behaviour {
 public:
  float interval = 0.2f;
  float startTime = 0.0f;
  float dt = 0.0f;
  int flameCnt = 0;
  int fps = 0;

  // Whether the label is drawn: the settings' showFps switch.
  static bool shown();

  void lateUpdate() override;
  void onGui() override;

 private:
  std::string text_;
  int textFps_ = -1;
};

}  // namespace brine
