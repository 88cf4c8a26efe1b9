#pragma once
// Frame timing for tuning the renderer, off unless the environment sets BRINECAST_RENDER_TIMING:
//   rate   logs the frame rate (frames over the wall time between them) and the time the
//          renderer's calls take, once every kFramesPerReport frames; nothing else changes.
//   parts  also waits for the GL to finish after each part of a frame and logs what each part
//          cost and its draws and triangles. The waits serialise the pipeline, so read the
//          shares, not the total; with LP_NUM_THREADS=0 Mesa's llvmpipe draws on one thread
//          and each share is that part's whole CPU cost.
#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace bc {

class FrameProfiler {
 public:
  enum class Mode : std::uint8_t { Off, Rate, Parts };
  // LaterPasses: all the drawing of the camera passes after the first.
  // Upscale: stretching a 3D picture drawn below the window's resolution to the window.
  enum Part : std::uint8_t { Setup, Clear, Opaque, Water, Lines, Sky, Blended, Vignette, LaterPasses, Upscale, Ui, PartCount };
  static constexpr int kFramesPerReport = 120;

  // Reads the environment.
  FrameProfiler();
  // "rate", "parts"; anything else is off.
  static Mode modeNamed(std::string_view name);
  Mode mode() const { return mode_; }
  bool timesParts() const { return mode_ == Mode::Parts; }

  void beginFrame();
  // Parts mode: finishes the GL work so far and charges the time since the previous mark.
  void mark(Part part);
  void countDraws(Part part, int draws, int triangles) {
    if (mode_ != Mode::Parts) return;
    draws_[part] += draws;
    triangles_[part] += triangles;
  }
  // Closes the frame; logs every kFramesPerReport frames.
  void endFrame();

 private:
  using Clock = std::chrono::steady_clock;
  void report();

  Mode mode_ = Mode::Off;
  bool started_ = false;
  Clock::time_point periodStart_{};
  Clock::time_point frameStart_{};
  Clock::time_point last_{};
  std::array<double, PartCount> seconds_{};
  std::array<long, PartCount> draws_{};
  std::array<long, PartCount> triangles_{};
  double inside_ = 0.0;
  int frames_ = 0;
};

}  // namespace bc
