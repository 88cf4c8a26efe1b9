#pragma once
// Owns the audio backend (OpenAL Soft, or the null backend when headless or without a device)
// and advances it once a frame with the unscaled frame time.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace bc {

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  void endFrame() override;
  AudioBackend& backend() { return *backend_; }
  static AudioSystem* current();

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace bc
