/*
 * Takes one advert at a time from preparation to its outcome: initialize() starts a wait,
 * isReady() turns true when it has passed, and show() uses up that preparation and builds the
 * player.
 */
#include "shell/HouseVideoClient.h"

#include "platform/core/CompletionQueue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/HouseVideoPlayer.h"

namespace brine {
namespace {
double now() { return bc::Engine::current() ? static_cast<double>(bc::Time::unscaledTime()) : 0.0; }

// Posts the outcome to the main-thread queue, so the callback runs neither inside show() nor in
// the middle of the player's teardown.
void closeLater(const bc::RewardedVideoClient::ResultCallback& onClosed, bc::VideoOutcome outcome) {
  if (onClosed) bc::mainThreadQueue().post([onClosed, outcome] { onClosed(outcome); });
}
}  // namespace

HouseVideoClient::HouseVideoClient(float lengthSeconds, float prepareSeconds)
    : lengthSeconds_(lengthSeconds > 0.0f ? lengthSeconds : 15.0f),
      prepareSeconds_(prepareSeconds > 0.0f ? prepareSeconds : 0.0f) {}

void HouseVideoClient::initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = true;
  readyAt_ = now() + prepareSeconds_;
}

bool HouseVideoClient::isReady(std::string_view placement) const {
  return initialized_ && placement == kPlacement && !showing() && now() >= readyAt_;
}

bool HouseVideoClient::showing() const { return static_cast<bool>(player_); }

void HouseVideoClient::show(std::string_view placement, ResultCallback onClosed) {
  // Without an engine now() is 0, so a zero preparation time would pass isReady(); hence the
  // second test.
  if (!isReady(placement) || !bc::Engine::current()) {
    closeLater(onClosed, bc::VideoOutcome::Failed);
    return;
  }
  initialized_ = false;  // one video per preparation
  // Captures the callback but not this client, so the player may outlive it.
  player_ = buildHouseVideo(lengthSeconds_, [onClosed](bc::VideoOutcome outcome) { closeLater(onClosed, outcome); });
  if (!player_) closeLater(onClosed, bc::VideoOutcome::Failed);
}

}  // namespace brine
