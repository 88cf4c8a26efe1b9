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

// The view turns heavy (the fight's camera after a light one): the pixel work grows with the
// square of the scale over a fixed cost. The picture drops to where the frames fit within a few
// frames, not a step every few frames while the player watches it stutter.
TEST(ResolutionGovernor, AHeavierViewIsCaughtWithinAFewFrames) {
  Machine run;
  run.scale = 0.8f;
  const auto heavy = [](float scale) { return 0.004 + 0.030 * scale * scale; };  // 0.8: 23 ms, 0.5: 11.5 ms
  int longFrames = 0;
  for (int i = 0; i < 60; ++i) {
    if (heavy(run.scale) > kRefresh) ++longFrames;
    run.frames(1, heavy);
  }
  EXPECT_FLOAT_EQ(run.scale, 0.5f);
  EXPECT_LE(longFrames, 8) << "frames over a refresh before the picture fits";
}

// One slow frame (a scene loading, a window resized) is not a slow machine.
TEST(ResolutionGovernor, OneSlowFrameKeepsTheScale) {
  for (int at : {3, 20, 200}) {
    SCOPED_TRACE(at);
    Machine run;
    int frame = 0;
    run.frames(400, [&](float) { return frame++ == at ? 0.25 : 0.008; });
    EXPECT_FLOAT_EQ(run.scale, 1.0f);
  }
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
