#include "autoplay/Profile.h"

#include <array>

namespace brine::autoplay {
namespace {

Profile expert() {
  Profile p;
  p.name = "expert";
  return p;
}

// A new player: a quarter second behind what the screen shows, no lead on the pull, a thumb that
// swings past where it means to stop and a wobbly aim. The seed is fixed so runs repeat.
Profile novice() {
  Profile p;
  p.name = "novice";
  p.reactionSeconds = 0.25f;
  p.leadsThePull = false;
  p.thumbHertz = 3.0f;
  p.thumbDamping = 0.35f;
  p.aimNoise = 0.05f;
  p.noiseSeconds = 0.12f;
  p.seed = 250;
  return p;
}

// Casts and then never touches the reel, refuses every offer and never replays: it walks the
// time-up and failed-level paths.
Profile idle() {
  Profile p;
  p.name = "idle";
  p.reactionSeconds = 0.25f;
  p.touchesReel = false;
  p.buysOffers = false;
  p.replaysPerLevel = 0;
  return p;
}

}  // namespace

std::optional<Profile> profileNamed(std::string_view name) {
  for (Profile (*make)() : std::array{expert, novice, idle}) {
    Profile p = make();
    if (p.name == name) return p;
  }
  return std::nullopt;
}

std::string profileNames() { return "expert, novice, idle"; }

}  // namespace brine::autoplay
