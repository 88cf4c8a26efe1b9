#pragma once
// Rewarded video for tests: the test decides whether a video is ready and how a shown one
// closes. A shown video stays open until closeVideo().
#include <string>
#include <vector>

#include "platform/services/RewardedVideoClient.h"

namespace bc {

class FakeRewardedVideoClient final : public RewardedVideoClient {
 public:
  // Whether a video is ready after each initialize() (true by default, like a good connection).
  void setFillsOnInitialize(bool fills) { fillsOnInitialize_ = fills; }
  void setReady(bool ready) { ready_ = ready; }
  bool showing() const { return static_cast<bool>(onClosed_); }
  // Closes the video being shown; its callback goes through the main-thread queue. False when
  // nothing is showing.
  bool closeVideo(VideoOutcome outcome);

  int initializations() const { return initializations_; }
  const std::string& lastGameId() const { return lastGameId_; }
  bool lastTestMode() const { return lastTestMode_; }
  const std::vector<std::string>& shownPlacements() const { return shownPlacements_; }

  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(std::string_view placement) const override;
  void show(std::string_view placement, ResultCallback onClosed) override;

 private:
  bool fillsOnInitialize_ = true;
  bool ready_ = false;
  int initializations_ = 0;
  std::string lastGameId_;
  bool lastTestMode_ = false;
  std::vector<std::string> shownPlacements_;
  ResultCallback onClosed_;
};

}  // namespace bc
