/*
 * Models one video at a time, with the stored callback doubling as the "showing" flag: show()
 * fills it, and closeVideo() empties it and queues the result.
 */
#include "platform/services/FakeRewardedVideoClient.h"

#include "platform/core/CompletionQueue.h"

namespace bc {

void FakeRewardedVideoClient::initialize(const std::string& gameId, bool testMode) {
  ++initializations_;
  lastGameId_ = gameId;
  lastTestMode_ = testMode;
  ready_ = fillsOnInitialize_;
}

bool FakeRewardedVideoClient::isReady(std::string_view) const { return ready_ && !showing(); }

void FakeRewardedVideoClient::show(std::string_view placement, ResultCallback onClosed) {
  // Recorded before the readiness check, so refused requests are listed too.
  shownPlacements_.emplace_back(placement);
  if (!isReady(placement)) {
    mainThreadQueue().post([onClosed = std::move(onClosed)] {
      if (onClosed) onClosed(VideoOutcome::Failed);
    });
    return;
  }
  // A video is watched once; the next needs preparing again.
  ready_ = false;
  // An empty callback would look like no video showing, so a do-nothing one takes its place.
  onClosed_ = onClosed ? std::move(onClosed) : ResultCallback([](VideoOutcome) {});
}

bool FakeRewardedVideoClient::closeVideo(VideoOutcome outcome) {
  if (!onClosed_) return false;
  mainThreadQueue().post([onClosed = std::move(onClosed_), outcome] { onClosed(outcome); });
  onClosed_ = nullptr;
  return true;
}

}  // namespace bc
