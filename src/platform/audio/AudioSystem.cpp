/*
 * Registers with the engine, updates the backend at each frame's end, and makes the newest system
 * the current one.
 */
#include "platform/audio/AudioSystem.h"

namespace bc {
namespace {
AudioSystem* gAudio = nullptr;
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  engine_.addSystem(this);
  gAudio = this;
}

AudioSystem::~AudioSystem() {
  engine_.removeSystem(this);
  // A system created later has taken the pointer over and keeps it.
  if (gAudio == this) gAudio = nullptr;
}

AudioSystem* AudioSystem::current() { return gAudio; }

void AudioSystem::endFrame() { backend_->update(engine_.clock().unscaledDeltaTime); }

}  // namespace bc
