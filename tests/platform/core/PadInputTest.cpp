/*
 * Feeds button, axis and connection changes straight into an Input and reads the resulting state
 * back, with no engine or device involved. Button edges last until beginFrame, while held buttons
 * and axes persist beyond it or until the pad is disconnected. The name tables are checked in both
 * directions, with Count standing for an unknown name.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Input.h"

namespace {

TEST(PadInput, ButtonEdgesLastOneFrameAndUnpluggingReleasesEverything) {
  bc::Input input;
  input.setPadConnected(true);
  input.padPress(bc::PadButton::A);
  input.padPress(bc::PadButton::A);  // a repeat is not a second press
  EXPECT_TRUE(input.padButtonDown(bc::PadButton::A));
  EXPECT_TRUE(input.padButton(bc::PadButton::A));
  // Starting a new frame clears the down edge but not the held state.
  input.beginFrame();
  EXPECT_FALSE(input.padButtonDown(bc::PadButton::A));
  EXPECT_TRUE(input.padButton(bc::PadButton::A));

  input.setPadAxis(bc::PadAxis::LeftY, 0.7f);
  // Unplugging acts at once, with no beginFrame between: the held button turns into an up edge, so
  // code waiting for a release still gets one, and the stick returns to 0.
  input.setPadConnected(false);
  EXPECT_FALSE(input.padButton(bc::PadButton::A));
  EXPECT_TRUE(input.padButtonUp(bc::PadButton::A));
  EXPECT_EQ(input.padAxis(bc::PadAxis::LeftY), 0.0f);
}

TEST(PadInput, AxesAreClampedToTheirRange) {
  struct Case {
    bc::PadAxis axis;
    float raw, expected;
  };
  // NaN compares false with everything, so clamping by comparison alone could let it through; it
  // has to read as 0. Sticks run from -1 to 1, triggers from 0 to 1, hence -0.5 on a trigger gives
  // 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{bc::PadAxis::LeftX, -3.0f, -1.0f}, Case{bc::PadAxis::RightY, 0.25f, 0.25f},
                        Case{bc::PadAxis::TriggerLeft, -0.5f, 0.0f}, Case{bc::PadAxis::TriggerRight, 2.0f, 1.0f},
                        Case{bc::PadAxis::LeftY, nan, 0.0f}}) {
    bc::Input input;
    input.setPadAxis(c.axis, c.raw);
    EXPECT_EQ(input.padAxis(c.axis), c.expected) << bc::padAxisName(c.axis) << " " << c.raw;
  }
}

TEST(PadInput, NamesRoundTrip) {
  // Count bounds the loop and is also the answer for an unknown name, so a new button goes before
  // it and needs a name that maps back to it.
  for (int i = 0; i < static_cast<int>(bc::PadButton::Count); ++i) {
    const auto b = static_cast<bc::PadButton>(i);
    EXPECT_EQ(bc::padButtonFromName(bc::padButtonName(b)), b);
  }
  for (int i = 0; i < static_cast<int>(bc::PadAxis::Count); ++i) {
    const auto a = static_cast<bc::PadAxis>(i);
    EXPECT_EQ(bc::padAxisFromName(bc::padAxisName(a)), a);
  }
  EXPECT_EQ(bc::padButtonFromName("Turbo"), bc::PadButton::Count);
  EXPECT_EQ(bc::padAxisFromName(""), bc::PadAxis::Count);
}

}  // namespace
