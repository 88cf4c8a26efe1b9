/*
 * Maps sound names to the functions that synthesise them, and to their lengths for callers that
 * need no samples. synthesizeSound() tries the fixed names first and then a music name;
 * soundOfLengthOnly() takes the length from kLengths or the tempo table and makes a clip without
 * samples. The lists are separate, so a new sound has to be entered in kNames, kLengths and
 * synthesizeSound(), and in isLoopingSound() if it loops.
 */
#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <array>

#include "content/sounds/AmbientLoops.h"
#include "content/sounds/CatchSounds.h"
#include "content/sounds/EffectSounds.h"
#include "content/sounds/FightCueSounds.h"
#include "content/sounds/MusicTracks.h"
#include "content/sounds/SoundLengths.h"
#include "content/sounds/SynthKit.h"
#include "content/sounds/UiSounds.h"
#include "platform/core/Log.h"

namespace brine {
namespace {
constexpr std::array<std::string_view, 26> kNames = {
    "ButtonClick", "Sea",         "Reel",        "BoatMotor",     "RodSwing", "DropInWater", "RopeTorn",
    "LevelWon",    "LevelLost",   "Music/0",     "Music/1",       "Music/2",  "Music/3",     "Music/4",
    "Music/5",     "CueTone",     "CueBand",     "CueStrain",     "Bite",     "Nibble",      "ReelRatchet",
    "StrainCreak", "LandingSplash", "Fanfare",   "PanelWhoosh",   "CoinTick"};
constexpr std::array<std::string_view, 5> kEffects = {"RodSwing", "DropInWater", "RopeTorn", "LevelWon",
                                                      "LevelLost"};
constexpr std::string_view kMusicPrefix = "Music/";
// secondsOf() checks an index against kMusicTrackCount and then reads kMusic with it, so a shorter
// table would be read past its end.
static_assert(sound_lengths::kMusic.size() == kMusicTrackCount, "every music track has its tempo");

struct Length {
  std::string_view name;
  double seconds;
};
// The music loops are left out because their lengths follow from their tempo. The size is fixed:
// raising it without adding a row leaves an element with an empty name and 0 seconds.
constexpr std::array<Length, 20> kLengths{{{"ButtonClick", sound_lengths::kButtonClick},
                                           {"Sea", sound_lengths::kSea},
                                           {"Reel", sound_lengths::kReel},
                                           {"BoatMotor", sound_lengths::kBoatMotor},
                                           {"RodSwing", sound_lengths::kRodSwing},
                                           {"DropInWater", sound_lengths::kDropInWater},
                                           {"RopeTorn", sound_lengths::kRopeTorn},
                                           {"LevelWon", sound_lengths::kLevelWon},
                                           {"LevelLost", sound_lengths::kLevelLost},
                                           {"CueTone", sound_lengths::kCueTone},
                                           {"CueBand", sound_lengths::kCueBand},
                                           {"CueStrain", sound_lengths::kCueStrain},
                                           {"Bite", sound_lengths::kBite},
                                           {"Nibble", sound_lengths::kNibble},
                                           {"ReelRatchet", sound_lengths::kReelRatchet},
                                           {"StrainCreak", sound_lengths::kStrainCreak},
                                           {"LandingSplash", sound_lengths::kLandingSplash},
                                           {"Fanfare", sound_lengths::kFanfare},
                                           {"PanelWhoosh", sound_lengths::kPanelWhoosh},
                                           {"CoinTick", sound_lengths::kCoinTick}}};

// -1 for an unknown name. The same arithmetic as the synthesis's buffers (a music loop's
// buffer is sized by its song).
double secondsOf(std::string_view name) {
  for (const Length& l : kLengths)
    if (l.name == name) return l.seconds;
  // Takes exactly one character after the prefix: "Music/10" fails on its length, and "Music/x" on
  // the range test, since 'x' - '0' is 72. More than ten tracks would need a change here and in
  // synthesizeSound().
  if (name.size() == kMusicPrefix.size() + 1 && name.starts_with(kMusicPrefix)) {
    const int index = name.back() - '0';
    if (index >= 0 && index < kMusicTrackCount) {
      const sound_lengths::Tempo& t = sound_lengths::kMusic[static_cast<std::size_t>(index)];
      // For "Music/0" this is 32 * 60 / 100 = 19.2 s.
      return t.beats * 60.0 / t.beatsPerMinute;
    }
  }
  return -1.0;
}
}  // namespace

// The span views a constant array that lasts for the whole run, so a caller may keep it.
std::span<const std::string_view> soundNames() { return kNames; }

std::span<const std::string_view> effectSoundNames() { return kEffects; }

// The index is not checked: 9 gives "Music/9", which synthesizeSound() answers with null and a log
// line.
std::string musicSoundName(int index) { return std::string(kMusicPrefix) + std::to_string(index); }

// Music and cues are matched by prefix alone, so a new sound whose name starts with "Cue" counts
// as looping without a change here.
bool isLoopingSound(std::string_view name) {
  return name == "Sea" || name == "Reel" || name == "BoatMotor" || name.starts_with(kMusicPrefix) ||
         name.starts_with("Cue") || name == "StrainCreak";
}

bc::AudioClipPtr synthesizeSound(std::string_view name) {
  if (name == "ButtonClick") return synthesizeButtonClick();
  if (name == "Sea") return synthesizeSeaAmbience();
  if (name == "Reel") return synthesizeReelSpin();
  if (name == "BoatMotor") return synthesizeBoatMotor();
  if (name == "RodSwing") return synthesizeRodSwing();
  if (name == "DropInWater") return synthesizeDropInWater();
  if (name == "RopeTorn") return synthesizeRopeTorn();
  if (name == "LevelWon") return synthesizeLevelWon();
  if (name == "LevelLost") return synthesizeLevelLost();
  if (name == "CueTone") return synthesizeCueTone();
  if (name == "CueBand") return synthesizeCueBand();
  if (name == "CueStrain") return synthesizeCueStrain();
  if (name == "Bite") return synthesizeBite();
  if (name == "Nibble") return synthesizeNibble();
  if (name == "ReelRatchet") return synthesizeReelRatchet();
  if (name == "StrainCreak") return synthesizeStrainCreak();
  if (name == "LandingSplash") return synthesizeLandingSplash();
  if (name == "Fanfare") return synthesizeFanfare();
  if (name == "PanelWhoosh") return synthesizePanelWhoosh();
  if (name == "CoinTick") return synthesizeCoinTick();
  // The same test as in secondsOf(), so that both ways of asking accept the same music names. An
  // index out of range falls through to the log line.
  if (name.size() == kMusicPrefix.size() + 1 && name.starts_with(kMusicPrefix)) {
    const int index = name.back() - '0';
    if (index >= 0 && index < kMusicTrackCount) return synthesizeMusicTrack(index);
  }
  bc::logLine("sounds: no built-in sound named '" + std::string(name) + "'");
  return nullptr;
}

bc::AudioClipPtr soundOfLengthOnly(std::string_view name) {
  const double seconds = secondsOf(name);
  // No real length is negative, which leaves -1 free to mark an unknown name.
  if (seconds < 0.0) {
    bc::logLine("sounds: no built-in sound named '" + std::string(name) + "'");
    return nullptr;
  }
  // The conversion and the minimum of one frame are those of Buffer's constructor, so for the same
  // number of seconds the frame count equals that of the synthesised clip. The single channel
  // matches what finish() makes.
  const auto frames = static_cast<std::size_t>(std::max(1LL, synth::Buffer::indexOf(seconds)));
  return bc::AudioClip::lengthOnly(std::string(name), synth::kSampleRate, 1, frames);
}

}  // namespace brine
