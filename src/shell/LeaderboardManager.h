#pragma once
// The games-service leaderboard: one sign-in at start-up, posting the player's points as a
// score, and the leaderboard screen. Static only; outcomes arrive later and only write the log
// or the signed-in flag.
#include <cstdint>
#include <string>

namespace brine {

class LeaderboardManager {
 public:
  // True once the start-up sign-in succeeded; false again at each launch.
  static inline bool isloggedin = false;

  static void Initialize();
  static void Authenticate();
  // Goes on the assisted board (the leaderboard id + "-assisted") when the points include a win
  // with the fight eased, so assisted and unassisted bests stay apart.
  static void ReportScore(std::int64_t score);
  static std::string boardId(bool assisted);
  // Shows the player's best and recent scores of both boards over the current scene.
  static void ShowLeaderboard();
};

}  // namespace brine
