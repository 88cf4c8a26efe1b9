/*
 * Decides each outcome when the call is made and delivers it later through the queue. The
 * signed-in flag is the exception: it changes only when the queued sign-in runs, so a score
 * reported before that fails and is not remembered.
 */
#include "platform/services/FakeGamesServiceClient.h"

#include <algorithm>

#include "platform/core/CompletionQueue.h"

namespace bc {

void FakeGamesServiceClient::signIn(Completion completion) {
  ++signInAttempts_;
  const bool success = signInSucceeds_;
  mainThreadQueue().post([this, alive = std::weak_ptr<int>(alive_), success, completion = std::move(completion)] {
    // A later failed sign-in does not sign the player out.
    if (!alive.expired()) signedIn_ = signedIn_ || success;
    if (completion) completion(success);
  });
}

void FakeGamesServiceClient::reportScore(const std::string& leaderboardId, std::int64_t score, Completion completion) {
  const bool success = signedIn_ && reportsSucceed_;
  if (success) reports_.push_back({leaderboardId, score});
  mainThreadQueue().post([success, completion = std::move(completion)] {
    if (completion) completion(success);
  });
}

void FakeGamesServiceClient::loadPlayerScores(const std::string& leaderboardId, int recentCount,
                                              ScoresCompletion completion) {
  PlayerScores scores;
  scores.loaded = signedIn_;
  if (signedIn_) {
    // Walks backwards to put the newest first. Reports of 50, 80 and 60 with recentCount 2 give
    // recent 60, 80 and best 80, because best looks at all of the board's reports.
    for (auto it = reports_.rbegin(); it != reports_.rend(); ++it) {
      if (it->leaderboardId != leaderboardId) continue;
      if (!scores.best || it->score > *scores.best) scores.best = it->score;
      if (static_cast<int>(scores.recent.size()) < recentCount) scores.recent.push_back({it->score, 0.0});
    }
  }
  mainThreadQueue().post([scores = std::move(scores), completion = std::move(completion)] {
    if (completion) completion(scores);
  });
}

}  // namespace bc
