/*
 * Maps each voice to an OpenAL source and each clip to a shared buffer, and leaves timing to the
 * device. create() opens device and context before any object exists; the destructor undoes this
 * in reverse. play() fetches or uploads the clip's buffer, attaches it and starts the source,
 * while update() deletes buffers of expired clips and watches for a lost device. Volume and mute
 * are kept per voice and combined into the source's gain.
 */
#include "platform/audio/openal/OpenAlBackend.h"

#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace bc {
namespace {
// Set by the constructor and cleared at the end of the destructor; create() refuses while it is
// set.
OpenAlBackend* openBackend = nullptr;

std::string alErrorText(ALenum error) {
  const ALchar* text = alGetString(error);
  return text ? text : "error " + std::to_string(error);
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::create() {
  if (openBackend) {
    logLine("audio: an OpenAL backend is already open; a second one cannot share its context");
    return nullptr;
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    // This variable limits which drivers OpenAL Soft tries, so its value helps to explain a failed
    // open.
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    logLine(std::string("audio: no audio output device could be opened") +
            (drivers ? std::string(" (ALSOFT_DRIVERS=") + drivers + ")" : std::string()) +
            "; playing without sound");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    logLine("audio: the audio device opened but no OpenAL context could be made; playing without sound");
    // The context may exist even though making it current failed; it has to go before the device
    // can close.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, name ? name : "unnamed"));
  logLine("audio: OpenAL output on '" + backend->deviceName_ + "'");
  return backend;
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, std::string deviceName)
    : device_(device), context_(context), deviceName_(std::move(deviceName)) {
  openBackend = this;
  // The ALC_CONNECTED query belongs to this extension; without it checkConnected() returns at
  // once.
  canCheckConnected_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
  alListenerf(AL_GAIN, listenerGain_);
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to a
  // source.
  voices_.forEach([](Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    v.clip.reset();
  });
  for (const UploadedClip& up : buffers_) alDeleteBuffers(1, &up.buffer);
  buffers_.clear();
  // The context is released before it is destroyed, and the device closes last because it cannot
  // close while it still has a context.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  openBackend = nullptr;
}

VoiceHandle OpenAlBackend::createVoice() {
  // OpenAL holds an error until it is read, so an older one is cleared here; otherwise it would be
  // blamed on alGenSources.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    logLine("audio: no more OpenAL sources (" + alErrorText(error) + " with " +
            std::to_string(voices_.size()) + " in use); this sound stays silent");
    return {};
  }
  // Every sound is heard as it is, not from a place in the world.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Relative to the listener, position zero is the listener itself, and a rolloff of 0 switches
  // distance attenuation off.
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  VoiceHandle handle = voices_.add();
  voices_.find(handle)->source = source;
  return handle;
}

void OpenAlBackend::destroyVoice(VoiceHandle voice) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  // Must come before remove(), which resets the voice and with it the source name needed here.
  detach(*v);
  alDeleteSources(1, &v->source);
  voices_.remove(voice);
}

// Stops first because a playing source does not let its buffer be changed. The clip reference goes
// last, so the buffer is already unattached when the clip can expire.
void OpenAlBackend::detach(Voice& v) {
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  v.buffer = 0;
  v.clip.reset();
}

ALuint OpenAlBackend::bufferFor(const AudioClipPtr& clip) {
  // Compares ids, not addresses, since a new clip may be allocated where a freed one was.
  for (const UploadedClip& up : buffers_)
    if (up.clipId == clip->id()) return up.buffer;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    logLine("audio: could not make a buffer for clip '" + clip->name() + "' (" + alErrorText(error) + ")");
    return 0;
  }
  const auto& pcm = clip->samples();
  // The size is in bytes: 1000 stereo frames are 2000 samples and 4000 bytes. OpenAL copies the
  // data during the call.
  alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])), clip->sampleRate());
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    logLine("audio: could not upload clip '" + clip->name() + "' (" + alErrorText(error) + ")");
    // Nothing is recorded for a failed upload, so the next play of the clip tries again.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  // The entry holds the clip weakly; a strong pointer would keep it from ever expiring, and its
  // buffer would never be freed.
  buffers_.push_back(UploadedClip{clip->id(), clip, buffer});
  return buffer;
}

void OpenAlBackend::play(VoiceHandle voice, const AudioClipPtr& clip) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  if (!clip || clip->empty()) {
    detach(*v);
    return;
  }
  alSourceStop(v->source);  // a playing source takes no new buffer, and play must restart anyway
  // The same clip stays attached and just restarts: a stopped source plays from the beginning.
  if (!v->clip || v->clip->id() != clip->id()) {
    const ALuint buffer = bufferFor(clip);
    if (buffer == 0) {
      // Without this the voice would keep the previous clip attached.
      detach(*v);
      return;
    }
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    v->buffer = buffer;
    v->clip = clip;
  }
  alSourcePlay(v->source);
}

void OpenAlBackend::stop(VoiceHandle voice) {
  // The clip stays attached, so a stopped voice still keeps its buffer from being freed.
  if (Voice* v = voices_.find(voice)) alSourceStop(v->source);
}

void OpenAlBackend::setLoop(VoiceHandle voice, bool loop) {
  if (Voice* v = voices_.find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::setPitch(VoiceHandle voice, float pitch) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  if (auto p = checkedPitch(pitch)) alSourcef(v->source, AL_PITCH, *p);
}

void OpenAlBackend::setVolume(VoiceHandle voice, float volume) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  if (auto g = checkedGain(volume)) {
    v->volume = *g;
    applyGain(*v);
  }
}

void OpenAlBackend::setMuted(VoiceHandle voice, bool muted) {
  Voice* v = voices_.find(voice);
  if (!v) return;
  v->muted = muted;
  applyGain(*v);
}

// Listener gain is left out because OpenAL applies it itself; audibleGain() multiplies it in by
// hand. The stored volume survives muting, so unmuting restores it.
void OpenAlBackend::applyGain(const Voice& v) { alSourcef(v.source, AL_GAIN, v.muted ? 0.0f : v.volume); }

bool OpenAlBackend::isPlaying(VoiceHandle voice) const {
  const Voice* v = voices_.find(voice);
  if (!v) return false;
  ALint state = AL_STOPPED;
  // Asks OpenAL each time, since a source that reaches its end stops without any call from here.
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

double OpenAlBackend::playbackPosition(VoiceHandle voice) const {
  if (!isPlaying(voice)) return 0.0;
  ALfloat seconds = 0.0f;
  // The lookup cannot fail here, as isPlaying() has just found the voice.
  alGetSourcef(voices_.find(voice)->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

float OpenAlBackend::audibleGain(VoiceHandle voice) const {
  const Voice* v = voices_.find(voice);
  return v && !v->muted ? v->volume * listenerGain_ : 0.0f;
}

void OpenAlBackend::update(float /*dtSeconds*/) {
  freeGoneClips();
  checkConnected();
}

void OpenAlBackend::freeGoneClips() {
  // A clip nobody holds any more cannot be attached to a source (voices hold theirs).
  auto gone = std::remove_if(buffers_.begin(), buffers_.end(), [](const UploadedClip& up) {
    // remove_if tests each entry exactly once, so no buffer is deleted twice.
    if (!up.clip.expired()) return false;
    alDeleteBuffers(1, &up.buffer);
    return true;
  });
  buffers_.erase(gone, buffers_.end());
}

void OpenAlBackend::checkConnected() {
  if (!canCheckConnected_ || deviceLost_) return;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  if (connected == ALC_FALSE) {
    // Ends further checks, so the loss is logged once and not every frame.
    deviceLost_ = true;
    logLine("audio: the output device '" + deviceName_ + "' was lost; the game goes on without sound");
  }
}

void OpenAlBackend::setListenerGain(float gain) {
  if (auto g = checkedGain(gain)) {
    listenerGain_ = *g;
    alListenerf(AL_GAIN, listenerGain_);
  }
}

}  // namespace bc
