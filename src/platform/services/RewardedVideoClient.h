#pragma once
// A rewarded-video advert service: initialising starts preparing a video; the game asks whether
// a placement is ready and shows it. Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace bc {

enum class VideoOutcome {
  Finished,  // watched to the end: the reward is earned
  Skipped,   // closed early
  Failed,    // could not be loaded or shown
};

const char* toString(VideoOutcome outcome);

class RewardedVideoClient {
 public:
  using ResultCallback = std::function<void(VideoOutcome)>;

  virtual ~RewardedVideoClient() = default;

  // Starts (again) preparing a video for the game id; test mode shows only test adverts.
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // False means nothing can be shown now.
  virtual bool isReady(std::string_view placement) const = 0;
  // Calls onClosed once, on the main thread, when the video closes; a placement that is not
  // ready closes at once with Failed.
  virtual void show(std::string_view placement, ResultCallback onClosed) = 0;
};

}  // namespace bc
