/*
 * Joins the game to the banner and rewarded-video clients held by the game services. Waking claims
 * the shared instance, measures the banner and starts the video client. A show request gives that
 * client a callback, whose outcome goes to HandleAdResult(), which tells the listeners and starts
 * the client again. Either client may be absent, and the calls to it are then left out.
 */
#include "shell/AdMob.h"

#include <charconv>

#include "platform/core/Log.h"
#include "shell/GameServices.h"

namespace brine {
namespace {
// With no precision given, to_chars writes the fewest digits that read back as the same float, so
// 90.0f becomes "90".
std::string shortestText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
}  // namespace

void AdMob::awake() {
  GameServices& s = services();
  videoAdId = s.settings.rewardedVideoAdId;
  if (instance && instance.get() != this) {
    // A later copy still measures into its own field and starts the video client again.
    bc::destroy(&gameObject());
  } else {
    instance = this;
    if (s.banner) s.banner->initialize(s.settings.advertAppId);
    bc::dontDestroyOnLoad(&gameObject());
  }
  adsizeofbanner = s.banner ? s.banner->topBannerHeightPixels() : 0.0f;
  bc::logLine(shortestText(adsizeofbanner) + "adsizeofbanner");
  initializeVideo();
}

void AdMob::initializeVideo() {
  if (auto& video = services().rewardedVideo) video->initialize(videoAdId, true);
}

int AdMob::subscribeOnVideoAdFinished(VideoFinishedListener listener) {
  const int handle = nextListener_++;
  listeners_.emplace_back(handle, std::move(listener));
  return handle;
}

void AdMob::unsubscribeOnVideoAdFinished(int handle) {
  std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void AdMob::ShowVideoAd() {
  auto video = services().rewardedVideo;
  if (!video || !video->isReady(kPlacement)) return;
  bc::logLine("Showing rewarded video " + videoAdId);
  // The callback tests this Ref before using it, so an outcome that arrives after the object is
  // gone is dropped.
  bc::Ref<AdMob> self = this;
  video->show(kPlacement, [self](bc::VideoOutcome result) {
    if (self) self->HandleAdResult(result);
  });
}

void AdMob::HandleAdResult(bc::VideoOutcome result) {
  switch (result) {
    case bc::VideoOutcome::Finished: {
      bc::logLine("Add Compleated" + videoAdId);
      // A listener may unsubscribe while it is told; tell the ones subscribed now.
      const auto listeners = listeners_;
      for (const auto& [handle, listener] : listeners)
        if (listener) listener(kRewardItem);
      break;
    }
    case bc::VideoOutcome::Skipped:
      bc::logLine("Add skiped" + videoAdId);
      break;
    case bc::VideoOutcome::Failed:
      bc::logLine("Add Load failed" + videoAdId);
      break;
  }
  // Runs after a skipped or failed video too, not only after a finished one.
  initializeVideo();
}

}  // namespace brine
