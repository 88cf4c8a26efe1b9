/*
 * Sets the mute state of the object's audio source once at start; with no AudioController the
 * source is unmuted.
 */
#include "world/AudioControlOfUnderWater.h"

#include "platform/audio/AudioSource.h"
#include "shell/AudioController.h"

namespace brine {

void AudioControlOfUnderWater::start() {
  auto* source = gameObject().getComponent<bc::AudioSource>();
  if (!source) return;
  AudioController* audio = AudioController::instance.get();
  source->setMute(audio && !audio->IsSoundOn());
}

}  // namespace brine
