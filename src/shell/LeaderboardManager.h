#pragma once
// The games-service leaderboard: one sign-in at start-up, posting the player's points as a
// score, and the leaderboard screen. Static only; outcomes arrive later and only write the log
// or the signed-in flag.
#include <cstdint>

namespace brine {

class LeaderboardManager {
 public:
  // True once the start-up sign-in succeeded; false again at each launch.
  static inline bool isloggedin = false;

  static void Initialize();
  static void Authenticate();
  static void ReportScore(std::int64_t score);
  // Shows the player's best and recent scores over the current scene.
  static void ShowLeaderboard();
};

}  // namespace brine
