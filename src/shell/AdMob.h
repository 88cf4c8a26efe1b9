#pragma once
// The facade between the game and its advert clients: shows a rewarded video when the store
// asks and announces one watched to the end; measures once, when created, how tall a banner
// slot at the top of the screen is. It keeps nothing about the video itself: each request asks
// the video client whether one is ready.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/services/RewardedVideoClient.h"

namespace brine {

class AdMob : public bc::Behaviour {
 public:
  using VideoFinishedListener = std::function<void(const std::string& itemName)>;
  static constexpr const char* kPlacement = "rewardedVideo";
  static constexpr const char* kRewardItem = "WatchVideo";

  float adsizeofbanner = 0.0f;  // pixels; measured once when created
  static inline bc::Ref<AdMob> instance;

  // Listeners hear "WatchVideo" in subscription order. The handle unsubscribes.
  int subscribeOnVideoAdFinished(VideoFinishedListener listener);
  void unsubscribeOnVideoAdFinished(int handle);
  int videoAdFinishedListenerCount() const { return static_cast<int>(listeners_.size()); }

  // Shows the video when the client has one ready; otherwise does nothing.
  void ShowVideoAd();
  // The outcome of a shown video.
  void HandleAdResult(bc::VideoOutcome result);

  void awake() override;

 private:
  void initializeVideo();
  std::string videoAdId;
  std::vector<std::pair<int, VideoFinishedListener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace brine
