#pragma once
// Games service for tests: sign-in and score reports succeed or fail as the test says, and
// every report is remembered. Completions go through the main-thread queue.
#include <memory>
#include <utility>

#include "platform/services/GamesServiceClient.h"

namespace bc {

class FakeGamesServiceClient final : public GamesServiceClient {
 public:
  struct Report {
    std::string leaderboardId;
    std::int64_t score = 0;
  };

  void setSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
  void setReportsSucceed(bool succeed) { reportsSucceed_ = succeed; }
  const std::vector<Report>& reports() const { return reports_; }
  int signInAttempts() const { return signInAttempts_; }
  bool debugLogging() const { return debugLogging_; }

  void setDebugLogging(bool on) override { debugLogging_ = on; }
  void signIn(Completion completion) override;
  bool isSignedIn() const override { return signedIn_; }
  std::string playerName() const override { return signedIn_ ? "Test Player" : ""; }
  void reportScore(const std::string& leaderboardId, std::int64_t score, Completion completion) override;
  void loadPlayerScores(const std::string& leaderboardId, int recentCount, ScoresCompletion completion) override;

 private:
  bool signInSucceeds_ = true;
  bool reportsSucceed_ = true;
  bool signedIn_ = false;
  bool debugLogging_ = false;
  int signInAttempts_ = 0;
  std::vector<Report> reports_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace bc
