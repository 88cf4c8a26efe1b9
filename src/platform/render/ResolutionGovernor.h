#pragma once
// Picks the share of the window's resolution the 3D picture is drawn at, from the time each
// frame took, so the frame holds its budget: a step down soon after frames run long, a step up
// only after a longer run of frames with room to spare. A step up that does not hold (the
// frames run long again within a couple of seconds) doubles the wait before the next try, so
// the picture does not pump between two sizes.
//
// Where the swap waits for the display's refresh, a frame in budget takes a whole refresh
// however little it drew, so only frames that miss a refresh count as long, and room to spare
// cannot be seen: a step up is simply tried after the wait and taken back if it misses.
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
  static constexpr int kFramesBeforeDown = 10;
  static constexpr int kFirstWaitBeforeUp = 90;
  static constexpr int kLongestWaitBeforeUp = 60 * 60;
  static constexpr int kFramesAStepUpMustHold = 120;

  bool swapWaits_ = false;
  double smoothed_ = 0.0;
  int framesAtScale_ = 0;
  int waitBeforeUp_ = kFirstWaitBeforeUp;
  bool steppedUp_ = false;  // the current scale came from a step up still being tried
};

}  // namespace bc
