#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/render/ResolutionGovernor.h"

namespace bc::test {
namespace {

// A machine whose frame time depends on the scale it draws at; returns the scales it was given.
struct Machine {
  ResolutionGovernor governor;
  float scale = 1.0f;
  int stepsUp = 0;
  void frames(int count, const std::function<double(float)>& frameSeconds) {
    for (int i = 0; i < count; ++i) {
      const float next = governor.next(scale, frameSeconds(scale));
      if (next > scale) ++stepsUp;
      scale = next;
    }
  }
};

constexpr double kRefresh = 1.0 / 60.0;

TEST(ResolutionGovernor, HoldsTheBudgetWithoutVsync) {
  struct Case {
    const char* machine;
    double seconds;  // a frame's time, whatever the scale
    float settles;
  } cases[] = {
      {"slow: the floor", 0.030, 0.5f},
      {"in budget: stays", 0.012, 1.0f},
      {"fast: stays at full", 0.004, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    Machine run;
    run.frames(600, [&](float) { return c.seconds; });
    EXPECT_FLOAT_EQ(run.scale, c.settles);
  }
  // Back up from the floor once frames have room.
  Machine run;
  run.frames(200, [](float) { return 0.030; });
  ASSERT_FLOAT_EQ(run.scale, 0.5f);
  run.frames(1000, [](float) { return 0.004; });
  EXPECT_FLOAT_EQ(run.scale, 1.0f);
}

// With the swap waiting for the display, every frame in budget takes a whole refresh: that is
// not a slow machine, and the picture keeps its full resolution.
TEST(ResolutionGovernor, AFrameThatTakesOneRefreshUnderVsyncIsInBudget) {
  Machine run;
  run.governor.swapWaitsForDisplay(true);
  run.frames(2000, [](float) { return kRefresh; });
  EXPECT_FLOAT_EQ(run.scale, 1.0f);
  // Missing refreshes is slow.
  run.frames(200, [](float) { return 2.0 * kRefresh; });
  EXPECT_FLOAT_EQ(run.scale, 0.5f);
}

// A machine that holds 60 Hz up to 0.7 and misses above it: the governor finds 0.7 and tries
// above it ever more rarely instead of pumping between the two sizes.
TEST(ResolutionGovernor, AStepUpThatDoesNotHoldIsTriedEverMoreRarely) {
  for (bool vsync : {false, true}) {
    SCOPED_TRACE(vsync ? "vsync" : "no vsync");
    Machine run;
    run.governor.swapWaitsForDisplay(vsync);
    const auto machine = [vsync](float scale) {
      if (scale > 0.75f) return vsync ? 2.0 * kRefresh : 0.020;
      return vsync ? kRefresh : 0.007;
    };
    run.frames(600, machine);
    EXPECT_LE(run.scale, 0.75f);
    const int before = run.stepsUp;
    int framesAtSeven = 0;
    for (int i = 0; i < 36000; ++i) {  // ten minutes at 60 Hz
      run.frames(1, machine);
      if (run.scale > 0.65f && run.scale < 0.75f) ++framesAtSeven;
    }
    EXPECT_LE(run.stepsUp - before, 25) << "tries above 0.7 in ten minutes";
    EXPECT_GT(framesAtSeven, 36000 * 9 / 10);
  }
}

TEST(ResolutionGovernor, ABadFrameTimeChangesNothing) {
  Machine run;
  run.scale = 0.7f;
  for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    run.frames(50, [bad](float) { return bad; });
  EXPECT_FLOAT_EQ(run.scale, 0.7f);
}

}  // namespace
}  // namespace bc::test
