#pragma once
// The player's own ways of playing, each off until turned on and kept in the save store: the
// relaxed fight and its no-line-breaks switch, the one-button reel, the tap-to-grab reel and the
// fight's sound cue and captions, and reduced motion; and the size of the game's texts.
// The play scene reads them every frame, so a change made in the pause panel holds at once; the
// values are kept in memory too, so that reading them costs no store look-up.
#include <array>
#include <string>
#include <string_view>

namespace brine {

enum class PlayOption { RelaxedFight, NoLineBreaks, OneButtonReel, TapToGrabReel, AudioCue, Captions, ReducedMotion };
inline constexpr int kPlayOptionCount = 7;
// The text sizes offered, in percent of the size each screen was laid out for.
inline constexpr std::array<int, 3> kTextSizes{100, 125, 150};

struct PlayOptions {
  bool relaxedFight = false;   // wider bands, slower pull, half the strain
  bool noLineBreaks = false;   // strain never tears the line
  bool oneButtonReel = false;  // hold one button to wind the reel up, release to let it fall
  bool tapToGrabReel = false;  // a tap grabs the reel slider, the next tap lets it go
  bool audioCue = false;       // the fight heard: a tone that follows the indicator, strain pulses
  bool captions = false;       // a short caption near the centre for each sound of the fight
  bool reducedMotion = false;  // no camera shake or swing, a calmer drawn sea; the fight unchanged
  int textSize = 100;          // percent, one of kTextSizes

  // Whether this set changes the fight's tolerances (what marks a result as assisted).
  bool assists() const { return relaxedFight || noLineBreaks; }
  bool get(PlayOption option) const;
  void set(PlayOption option, bool on);

  // The set in use: loaded from the store on first use and after reload().
  static const PlayOptions& current();
  // Reads every option from the store again (a save code may have replaced it).
  static void reload();
  // Turns one option on or off and stores it at once.
  static void store(PlayOption option, bool on);
  // Stores the text size (a value not in kTextSizes is taken as 100) and applies it to every
  // text on screen from the next frame.
  static void storeTextSize(int percent);
  // The size after `percent` in kTextSizes, round to the first.
  static int nextTextSize(int percent);

  static std::string_view key(PlayOption option);
  // What the settings show for it: "Relaxed fight" and so on.
  static std::string_view label(PlayOption option);
};

// Whether the player asked for less motion on screen. Whatever shakes, nudges, trembles or swings
// the view for effect asks this first (every frame: it is a memory read) and holds still when it
// is true; nothing the fight's rules read may depend on it.
bool motionReduced();

// Whether any level's latest win had the fight eased (Utility::levelAssistedKey): then the points
// total is an assisted score and goes on the assisted board.
bool anyLevelWonAssisted();

}  // namespace brine
