/*
 * Decides in onEnable whether a shown panel whooshes, from the frame it was built on and a
 * last-whoosh time shared by all panels.
 */
#include "shell/PanelWhoosh.h"

#include "platform/core/Engine.h"
#include "shell/AudioController.h"

namespace brine {
namespace {
float lastWhooshAt = -1.0f;  // unscaled time; shared, so panels opened together whoosh once
}

PanelWhoosh::PanelWhoosh() : builtOnFrame_(bc::Engine::current() ? bc::Time::frameCount() : -1) {}

void PanelWhoosh::onEnable() {
  if (bc::Time::frameCount() <= builtOnFrame_) return;
  const float now = bc::Time::unscaledTime();
  // A clock reading earlier than the stored time does not block the sound.
  if (lastWhooshAt >= 0.0f && now >= lastWhooshAt && now - lastWhooshAt < kSpacingSeconds) return;
  lastWhooshAt = now;
  if (AudioController* audio = AudioController::instance.get()) audio->PanelWhooshSound();
}

}  // namespace brine
