#pragma once
// Picks the share of the window's resolution the 3D picture is drawn at, from the time each
// frame took, so the frame holds its budget: a step down as soon as a few frames run long, a
// step up only after a longer run of frames with room to spare. A step up that does not hold
// (the frames run long again within a couple of seconds) doubles the wait before the next try,
// so the picture does not pump between two sizes.
//
// Going down is judged on the median of the last few frames at the current scale, so one slow
// frame (a scene load, a resize) does not throw the picture about, and goes as far as the
// frames say at once: the pixel work falls with the square of the scale, so frames running half
// again over the mark drop two steps, not one step every few frames while the player watches
// a stutter. Steady frames are held well under the budget, so the odd heavier one still makes it.
//
// Where the swap waits for the display's refresh, a frame in budget takes a whole refresh
// however little it drew, so only frames that miss a refresh count as long, and room to spare
// cannot be seen: a step up is simply tried after the wait and taken back if it misses.
#include <array>

namespace bc {

class ResolutionGovernor {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kStep = 0.1f;
  static constexpr double kFrameBudget = 1.0 / 60.0;

  void swapWaitsForDisplay(bool waits) { swapWaits_ = waits; }
  // Forget the frames seen so far (the scale was set from outside).
  void restart();
  // The scale for the next frame, given the current one and the work time of the frame just
  // shown (wall seconds, any pacing sleep left out).
  float next(float scale, double seconds);

 private:
  static constexpr int kFramesBeforeDown = 6;  // the median's window
  static constexpr int kFirstWaitBeforeUp = 90;
  static constexpr int kLongestWaitBeforeUp = 60 * 60;
  static constexpr int kFramesAStepUpMustHold = 120;
  // Without vsync: frames whose median runs over kLongFrame of the budget step down, to a scale
  // whose frames should take kSettleFrame of it; frames under kRoomFrame of it have room for a
  // step up (whose frames then stay under kLongFrame).
  static constexpr double kLongFrame = 0.75;
  static constexpr double kSettleFrame = 0.65;
  static constexpr double kRoomFrame = 0.5;

  float stepDown(float scale, double median) const;
  double recentMedian() const;

  bool swapWaits_ = false;
  double smoothed_ = 0.0;
  std::array<double, kFramesBeforeDown> recent_{};
  int framesAtScale_ = 0;
  int waitBeforeUp_ = kFirstWaitBeforeUp;
  bool steppedUp_ = false;  // the current scale came from a step up still being tried
};

}  // namespace bc
