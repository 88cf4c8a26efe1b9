#pragma once
// The desktop games service: one local player profile and its leaderboard scores, kept in
// games.db in the data folder. Every score reported is kept, so the best and the recent ones
// can both be shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/GamesServiceClient.h"

namespace bc {

class ServiceDatabase;

class LocalGamesServiceClient final : public GamesServiceClient {
 public:
  using Clock = std::function<double()>;  // seconds since 1970, stamped on each score

  // The profile is created at the first sign-in, named after the desktop user.
  explicit LocalGamesServiceClient(const std::string& dataDir, Clock clock = {});
  ~LocalGamesServiceClient() override;
  LocalGamesServiceClient(const LocalGamesServiceClient&) = delete;
  LocalGamesServiceClient& operator=(const LocalGamesServiceClient&) = delete;

  void setDebugLogging(bool on) override { debugLogging_ = on; }
  void signIn(Completion completion) override;
  bool isSignedIn() const override { return !playerId_.empty(); }
  std::string playerName() const override { return playerName_; }
  void reportScore(const std::string& leaderboardId, std::int64_t score, Completion completion) override;
  void loadPlayerScores(const std::string& leaderboardId, int recentCount, ScoresCompletion completion) override;

 private:
  void debug(const std::string& line) const;
  // The player's newest kept score on the board, if any.
  std::optional<std::int64_t> latestScore(const std::string& leaderboardId);

  std::unique_ptr<ServiceDatabase> db_;
  Clock clock_;
  std::string playerId_;
  std::string playerName_;
  bool debugLogging_ = false;
};

}  // namespace bc
