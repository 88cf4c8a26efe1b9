#pragma once
// How long each of the game's sounds lasts, kept apart from the code that makes it: a run whose
// audio plays nothing still needs every clip's exact length (a source stops after it, and the
// game watches that), but never its samples. The synthesis sizes its buffers from these numbers,
// so the two cannot drift apart.
#include <array>

namespace brine::sound_lengths {

// Seconds of the one-shots and loops, by sound name.
inline constexpr double kButtonClick = 0.09;
inline constexpr double kSea = 12.0;
inline constexpr double kReel = 1.0;
inline constexpr double kBoatMotor = 2.0;
inline constexpr double kRodSwing = 1.0;
inline constexpr double kDropInWater = 0.9;
inline constexpr double kRopeTorn = 1.1;
inline constexpr double kLevelWon = 2.6;
inline constexpr double kLevelLost = 2.6;
inline constexpr double kCueTone = 1.0;
inline constexpr double kCueBand = 1.0;
inline constexpr double kCueStrain = 1.0;
inline constexpr double kBite = 0.9;
inline constexpr double kNibble = 0.2;
inline constexpr double kReelRatchet = 0.04;
inline constexpr double kStrainCreak = 2.0;
inline constexpr double kLandingSplash = 1.5;
inline constexpr double kFanfare = 1.6;
inline constexpr double kPanelWhoosh = 0.38;
inline constexpr double kCoinTick = 0.07;

// A music loop is a whole number of beats at its tempo.
struct Tempo {
  double beatsPerMinute;
  double beats;
};
// "Music/0" to "Music/5".
inline constexpr std::array<Tempo, 6> kMusic{{{100.0, 32.0}, {63.0, 16.0}, {126.0, 32.0}, {105.0, 32.0}, {200.0, 48.0}, {60.0, 16.0}}};

}  // namespace brine::sound_lengths
