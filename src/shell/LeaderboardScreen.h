#pragma once
// The desktop leaderboard screen: the player's best score and latest reports, over whatever
// scene is showing, until its back button closes it. Goes with the scene it was opened in.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/GamesServiceClient.h"

namespace brine {

class LeaderboardScreen : public bc::Behaviour {
 public:
  static inline bc::Ref<LeaderboardScreen> instance;  // the open screen, if any

  static constexpr int kRecentCount = 8;

  // Opens the screen with these scores, or replaces the open one's. `assisted` are the scores
  // made with the fight eased: their best shows on a line of its own, their reports among the
  // recent ones with a small "assisted" mark.
  static LeaderboardScreen* open(const bc::PlayerScores& scores, const std::string& playerName,
                                 const bc::PlayerScores& assisted = {});
  void close();

  void awake() override;
};

// "2024-05-01 14:03" in local time.
std::string localDateText(double secondsSinceEpoch);

}  // namespace brine
