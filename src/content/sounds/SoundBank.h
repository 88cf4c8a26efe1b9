#pragma once
// The game's sounds for the whole run, made once: every clip is read from the disk cache or,
// when its entry is missing, stale or damaged, synthesised and written there. start() sets two
// worker threads on it at once, in the order the game first needs the sounds, so the window
// opens and the splash is built while they work; clip() hands a sound out as soon as it is
// made (waiting for it if need be) and clipIfMade() without waiting, so the first screens need
// not wait for sounds they do not play yet.
//
// A cache entry is keyed by the sound's name and a hash of the synthesis code's text (set by
// the build), so changing a sound's code makes it again.
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace brine::SoundBank {

// Starts the workers (once; later calls do nothing).
void start();
// For a run whose audio is not heard: from now on clip() hands out length-only clips (each
// sound's exact length and rate, no samples), made at once without synthesis; no worker starts
// and the cache is left alone. What the game can see of a sound (its length) stays the same.
void useLengthsOnly();
// The sound of that name (null, with a log line, for an unknown name). Without start() the
// sound is made on the calling thread. Main thread only.
bc::AudioClipPtr clip(std::string_view name);
// The same without waiting: false while a worker is still making the sound (then `out` is left
// alone); true with the sound (null for an unknown name) otherwise. Main thread only.
bool clipIfMade(std::string_view name, bc::AudioClipPtr& out);

}  // namespace brine::SoundBank
