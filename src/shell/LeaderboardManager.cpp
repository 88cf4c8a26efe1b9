/*
 * Passes sign-in, score posts and score queries to the shared games-service client. Without a
 * client, signing in and posting count as failed, and the leaderboard screen opens with no scores.
 * Only the signed-in flag is kept between calls.
 */
#include "shell/LeaderboardManager.h"

#include <memory>
#include <string>

#include "data/PlayOptions.h"
#include "platform/core/Log.h"
#include "shell/GameServices.h"
#include "shell/LeaderboardScreen.h"

namespace brine {
namespace {
// One callback serves every sign-in.
void onSignedIn(bool success) {
  LeaderboardManager::isloggedin = success;
  bc::logLine(success ? "Authentication successful" : "Authentication failed");
}
}  // namespace

void LeaderboardManager::Initialize() {
  auto& client = services().gamesService;
  if (!client) {
    bc::logLine("LeaderboardManager: no games service on this device");
    return;
  }
  client->setDebugLogging(true);
}

void LeaderboardManager::Authenticate() {
  auto& client = services().gamesService;
  if (!client) {
    onSignedIn(false);
    return;
  }
  client->signIn(onSignedIn);
}

void LeaderboardManager::ReportScore(std::int64_t score) {
  // The score is captured by value because the answer can come after ReportScore() has returned.
  auto done = [score](bool success) {
    const char* line = success ? "Reported score successfully" : "Failed to report score";
    bc::logLine(line);
    bc::logLine(line);
    bc::logLine("New Score:" + std::to_string(score));
  };
  auto& client = services().gamesService;
  if (!client) {
    done(false);
    return;
  }
  client->reportScore(boardId(anyLevelWonAssisted()), score, done);
}

// An empty id stays empty for both boards, so the suffix is never sent as an id by itself.
std::string LeaderboardManager::boardId(bool assisted) {
  const std::string& id = services().settings.leaderboardId;
  return assisted && !id.empty() ? id + "-assisted" : id;
}

void LeaderboardManager::ShowLeaderboard() {
  std::shared_ptr<bc::GamesServiceClient> client = services().gamesService;
  if (!client) {
    LeaderboardScreen::open(bc::PlayerScores{}, {});
    return;
  }
  // The callbacks hold the client weakly, so a pending query does not keep it alive.
  std::weak_ptr<bc::GamesServiceClient> weak = client;
  // The assisted board is asked only once the first answer is in, and the screen opens after the
  // second, with both sets together.
  client->loadPlayerScores(boardId(false), LeaderboardScreen::kRecentCount, [weak](const bc::PlayerScores& scores) {
    auto live = weak.lock();
    // With the client gone there is nobody to ask for the assisted scores or the name, so the
    // screen opens with what has arrived.
    if (!live) {
      LeaderboardScreen::open(scores, std::string());
      return;
    }
    live->loadPlayerScores(boardId(true), LeaderboardScreen::kRecentCount, [weak, scores](const bc::PlayerScores& assisted) {
      auto still = weak.lock();
      LeaderboardScreen::open(scores, still ? still->playerName() : std::string(), assisted);
    });
  });
}

}  // namespace brine
