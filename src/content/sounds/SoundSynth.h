#pragma once
// The game's own sounds, made in code: nothing is read from disk. Each call synthesises a fresh
// clip (up to about a tenth of a second for a music loop in a release build), so a caller that
// plays one often keeps it.
// The same name always gives the same samples.
//
// Names: "ButtonClick"; the loops "Sea", "Reel", "BoatMotor"; the effects in the order the audio
// controller lists them, "RodSwing", "DropInWater", "RopeTorn", "LevelWon", "LevelLost"; and the
// music "Music/0" to "Music/5"; the fight's "Bite", "Nibble", "ReelRatchet" (one click),
// the loop "StrainCreak", "LandingSplash" and "Fanfare"; the screens' "PanelWhoosh" and
// "CoinTick".
#include <span>
#include <string>
#include <string_view>

#include "content/sounds/MusicTracks.h"
#include "platform/audio/AudioClip.h"

namespace brine {

// Null, with a log line, for a name that is not one of soundNames().
bc::AudioClipPtr synthesizeSound(std::string_view name);
// A clip of the sound's exact length and rate with no samples, made without synthesising: for
// a run whose audio plays nothing. Null, with a log line, for an unknown name.
bc::AudioClipPtr soundOfLengthOnly(std::string_view name);

std::span<const std::string_view> soundNames();
// The effects by the index the audio controller plays them under (0 rod swing ... 4 level lost).
std::span<const std::string_view> effectSoundNames();
// "Music/N", N in [0, kMusicTrackCount).
std::string musicSoundName(int index);
// Whether a sound is made to loop (and so joins its end to its start without a seam).
bool isLoopingSound(std::string_view name);

}  // namespace brine
