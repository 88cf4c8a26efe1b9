// The bot's reel hand against a fish that pulls as the play scene's does: the indicator shows
// half the pull plus half the reel, and the pull sweeps between 0 and 1 by difficulty / 100 a
// frame. The hand sees only the two sliders on screen and touches the reel through the pointer.
#include <gtest/gtest.h>

#include "autoplay/Profile.h"
#include "autoplay/ReelHand.h"
#include "content/UiBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace brine::autoplaytest {
namespace {

class SweepingFish : public bc::Behaviour {
 public:
  bc::Slider* reel = nullptr;
  bc::Slider* bar = nullptr;
  float step = 0.01f;
  float pull = 0.0f;
  bool rising = true;
  int frames = 0, good = 0;
  void update() override {
    const float c = pull * 0.5f + reel->value() * 0.5f;
    bar->setValue(c);
    ++frames;
    if (c >= 0.4f && c <= 0.6f) ++good;
    pull += rising ? step : -step;
    if (pull >= 1.0f) rising = false;
    if (pull <= 0.0f) rising = true;
  }
};

// The share of five fight seconds the indicator spends in the good band.
float goodShare(const char* profileName, float difficulty) {
  bc::Engine engine;
  bc::UiSystem ui{engine};
  bc::GameObject* canvas = ui::canvas("GamePlayCanvas");
  bc::Slider* reel = ui::slider(canvas, "slider", {1.0f, 0.5f}, {-112, 0}, {84, 320}, bc::SliderDirection::BottomToTop);
  bc::Slider* bar = ui::slider(canvas, "catchBar", {1.0f, 0.5f}, {-232, 0}, {70, 320}, bc::SliderDirection::BottomToTop);
  bar->interactable = false;
  auto* fish = bc::GameObject::create("Fish")->addComponent<SweepingFish>();
  fish->reel = reel;
  fish->bar = bar;
  fish->step = difficulty * 0.01f;

  autoplay::ReelHand hand(*autoplay::profileNamed(profileName));
  std::unique_ptr<bc::ScriptPointer> pointer;
  engine.setInputSource([&](bc::Input& input) {
    if (!pointer) pointer = std::make_unique<bc::ScriptPointer>(input);
    ui.layout();
    hand.fight(*reel, *bar, *pointer, engine.clock().unscaledTime);
  });
  // The first second is the reaction to the bite; the share is counted after it.
  for (int i = 0; i < 60; ++i) engine.tick(1.0f / 60.0f);
  fish->frames = fish->good = 0;
  for (int i = 0; i < 300; ++i) engine.tick(1.0f / 60.0f);
  EXPECT_TRUE(hand.holding()) << profileName;
  return static_cast<float>(fish->good) / static_cast<float>(fish->frames);
}

TEST(ReelHand, KeepsTheIndicatorInTheGoodBandAsTheProfileCan) {
  struct Case {
    const char* profile;
    float difficulty;
    float atLeast, atMost;
  };
  // The expert never leaves the band, even on the fastest fish; the novice, a quarter second
  // late with a swinging thumb, holds it for most of an early level's fight but not all of it,
  // and loses it most of the time against the last level's fish.
  for (const Case& c : {Case{"expert", 1.02f, 1.0f, 1.0f}, Case{"expert", 2.3f, 1.0f, 1.0f},
                        Case{"novice", 1.02f, 0.55f, 0.98f}, Case{"novice", 2.3f, 0.1f, 0.5f}}) {
    const float share = goodShare(c.profile, c.difficulty);
    EXPECT_GE(share, c.atLeast) << c.profile << " at difficulty " << c.difficulty;
    EXPECT_LE(share, c.atMost) << c.profile << " at difficulty " << c.difficulty;
  }
}

}  // namespace
}  // namespace brine::autoplaytest
