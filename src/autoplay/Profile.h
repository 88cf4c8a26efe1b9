#pragma once
// How the road bot plays: how fast it reacts, how its thumb moves on the reel and which offers
// it takes. The offer policy is the same for every profile that fights: a stronger line and an
// extra minute are bought when the coins it has seen cover them, refused otherwise (replay, give
// up); a torn line is always continued. No profile watches videos, so the bot never needs the
// store: it sells no baits, and its rods cost what the objective screen asks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brine::autoplay {

struct Profile {
  std::string name;
  // Seconds between something appearing on screen and the bot acting on it (buttons), and how
  // old the catch bar is when the bot's reel hand reads it.
  float reactionSeconds = 0.0f;
  bool touchesReel = true;
  // Whether the hand leads the fish by the pull's last step (an expert sees where it goes).
  bool leadsThePull = true;
  // The thumb on the reel: it follows its aim like a spring (`thumbHertz`, `thumbDamping`; a
  // damping below 1 overshoots) or, with thumbHertz 0, is exactly where it aims. `aimNoise` is
  // the spread of a wobble on the aim that changes every `noiseSeconds`.
  float thumbHertz = 0.0f;
  float thumbDamping = 1.0f;
  float aimNoise = 0.0f;
  float noiseSeconds = 0.1f;
  std::uint32_t seed = 1;
  bool buysOffers = true;
  // Replays of a failed level before the road is given up.
  int replaysPerLevel = 3;
};

std::optional<Profile> profileNamed(std::string_view name);
// "expert, novice, idle", for messages.
std::string profileNames();

}  // namespace brine::autoplay
