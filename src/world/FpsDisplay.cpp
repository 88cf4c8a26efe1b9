#include "world/FpsDisplay.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "shell/GameServices.h"

namespace brine {

bool FpsDisplay::shown() { return services().settings.showFps; }

// Real time, not game time: slow motion and the stopped clock at time-up must not change the
// reading.
void FpsDisplay::lateUpdate() {
  const float now = bc::Time::unscaledTime();
  dt = now - startTime;
  ++flameCnt;
  if (dt >= interval) {
    fps = static_cast<int>(static_cast<float>(flameCnt) / dt);
    flameCnt = 0;
    startTime = now;
  }
}

void FpsDisplay::onGui() {
  if (!shown()) return;
  if (textFps_ != fps) {
    text_ = "FPS:" + std::to_string(fps);
    textFps_ = fps;
  }
  const bc::Screen& screen = bc::screen();
  const int w = screen.width;
  const int hh = screen.height;
  const int tenth = hh / 10;
  bc::Gui::label({0.0f, static_cast<float>(hh - tenth), static_cast<float>(w), static_cast<float>(tenth)}, text_,
                 static_cast<float>(tenth), glm::vec4(1.0f), bc::TextAnchor::UpperLeft);
}

}  // namespace brine
