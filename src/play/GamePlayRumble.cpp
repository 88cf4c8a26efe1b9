// The pad's rumble through the fight: a knock at the bite, short buzzes while the line is close
// to tearing, a heavy jolt when it tears and a long roll at the landing. Each event is seen as a
// change of the fight's state since the last frame, as the captions see them; nothing shakes
// without a pad.
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "play/GamePlay.h"
#include "shell/GameServices.h"

namespace brine {
namespace {
// Strain at this share of the limit warns through the pad; a warning at most this often.
constexpr float kNearTearShare = 0.85f;
constexpr float kNearTearEvery = 0.6f;

struct Shake {
  float low, high;
  std::uint32_t milliseconds;
};
constexpr Shake kBite{0.55f, 0.35f, 180};
constexpr Shake kNearTear{0.15f, 0.5f, 90};
constexpr Shake kTear{1.0f, 0.7f, 450};
constexpr Shake kLanding{0.7f, 0.25f, 320};
}  // namespace

void GamePlay::fightRumble() {
  const bool torn = bfishCaught && !fight.landed();
  const bool landed = bfishCaught && fight.landed();
  const float share = fight.strainLimit > 0.0f && fight.strainLimit < 1e30f ? fight.strain / fight.strainLimit : 0.0f;
  const bool nearTear = share >= kNearTearShare && fishfound && !bfishCaught && !isPaused;
  bc::Rumble* rumble = services().rumble.get();
  if (rumble && bc::input().padConnected()) {
    auto shake = [rumble](const Shake& s) { rumble->shake(s.low, s.high, s.milliseconds); };
    const float now = bc::Time::unscaledTime();
    if (fishfound && !rumbleBite_) shake(kBite);
    if (nearTear && now - rumbleWarnedAt_ >= kNearTearEvery) {
      shake(kNearTear);
      rumbleWarnedAt_ = now;
    }
    if (bfishCaught && !rumbleEnded_) {
      if (torn) shake(kTear);
      else if (landed) shake(kLanding);
    }
  }
  rumbleBite_ = fishfound;
  rumbleEnded_ = bfishCaught;
}

}  // namespace brine
