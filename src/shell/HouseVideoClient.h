#pragma once
// The desktop's rewarded video: a house advert for the game's own tackle, shown full screen
// inside the game. After initialize() it takes a moment to prepare; showing it builds the
// presentation over everything, counts down its length and then offers "Collect". Closing it
// early skips it; asking to show it before it is ready fails. Each video is shown once: the
// next needs initialize() again, as with an advert network.
#include <string>

#include "platform/core/Ref.h"
#include "platform/services/RewardedVideoClient.h"

namespace brine {

class HouseVideoPlayer;

class HouseVideoClient final : public bc::RewardedVideoClient {
 public:
  static constexpr const char* kPlacement = "rewardedVideo";

  // Seconds of game-independent (unscaled) time.
  explicit HouseVideoClient(float lengthSeconds, float prepareSeconds = 1.0f);

  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(std::string_view placement) const override;
  void show(std::string_view placement, ResultCallback onClosed) override;

  bool showing() const;
  float lengthSeconds() const { return lengthSeconds_; }

 private:
  float lengthSeconds_;
  float prepareSeconds_;
  bool initialized_ = false;
  double readyAt_ = 0.0;
  bool testMode_ = false;
  std::string gameId_;
  bc::Ref<HouseVideoPlayer> player_;  // the video on screen, if any
};

}  // namespace brine
