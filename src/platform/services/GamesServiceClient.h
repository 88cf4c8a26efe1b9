#pragma once
// A games service: the local player's sign-in and leaderboard scores. Main thread only;
// completions arrive through mainThreadQueue().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bc {

struct LeaderboardEntry {
  std::int64_t score = 0;
  double time = 0.0;  // seconds since 1970 when it was reported

  bool operator==(const LeaderboardEntry&) const = default;
};

struct PlayerScores {
  bool loaded = false;                   // false when the service could not answer
  std::optional<std::int64_t> best;      // empty when the player has no score on the board yet
  std::vector<LeaderboardEntry> recent;  // newest first
};

class GamesServiceClient {
 public:
  using Completion = std::function<void(bool success)>;
  using ScoresCompletion = std::function<void(const PlayerScores&)>;

  virtual ~GamesServiceClient() = default;

  // The client's own lines about each operation, apart from the game's.
  virtual void setDebugLogging(bool on) = 0;
  virtual void signIn(Completion completion) = 0;
  virtual bool isSignedIn() const = 0;
  // Empty before sign-in.
  virtual std::string playerName() const = 0;
  // Fails when nobody is signed in or the leaderboard id is empty.
  virtual void reportScore(const std::string& leaderboardId, std::int64_t score, Completion completion) = 0;
  virtual void loadPlayerScores(const std::string& leaderboardId, int recentCount, ScoresCompletion completion) = 0;
};

}  // namespace bc
