#pragma once
// The presentation of one house video: counts down, rotates its lines, and reports once how it
// ended. Its object is the full-screen canvas built by buildHouseVideo().
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/services/RewardedVideoClient.h"
#include "platform/ui/Widgets.h"

namespace brine {

class HouseVideoPlayer : public bc::Behaviour {
 public:
  float lengthSeconds = 15.0f;
  float slideSeconds = 3.0f;
  bc::RewardedVideoClient::ResultCallback onClosed;
  std::vector<std::string> slides;

  bc::Ref<bc::Text> slideText;
  bc::Ref<bc::Text> countdownText;
  bc::Ref<bc::Image> progressFill;
  bc::Ref<bc::GameObject> fish;
  bc::Ref<bc::Button> closeButton;
  bc::Ref<bc::Text> closeLabel;

  bool finished() const { return elapsed_ >= lengthSeconds; }
  // Skip while counting, Collect after: reports the outcome and takes the presentation down.
  void CloseVideo();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void report(bc::VideoOutcome outcome);
  void refresh();
  glm::vec3 fishHome_{0.0f};
  float elapsed_ = 0.0f;
  int shownSecond_ = -1;
  int shownSlide_ = -1;
  bool reported_ = false;
};

// Builds the presentation in the persistent scene, so a scene change does not cut it short.
HouseVideoPlayer* buildHouseVideo(float lengthSeconds, bc::RewardedVideoClient::ResultCallback onClosed);

}  // namespace brine
