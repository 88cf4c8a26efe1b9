#include "platform/render/gles3/FrameProfiler.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace bc {

FrameProfiler::FrameProfiler() {
  const char* flag = std::getenv("BRINECAST_RENDER_TIMING");
  mode_ = modeNamed(flag ? flag : "");
}

FrameProfiler::Mode FrameProfiler::modeNamed(std::string_view name) {
  if (name == "rate") return Mode::Rate;
  if (name == "parts") return Mode::Parts;
  return Mode::Off;
}

void FrameProfiler::beginFrame() {
  if (mode_ == Mode::Off) return;
  if (mode_ == Mode::Parts) glFinish();
  frameStart_ = last_ = Clock::now();
  if (!started_) {
    // The report's period runs from one frame's start to the start of the frame after its last.
    started_ = true;
    periodStart_ = frameStart_;
  }
}

void FrameProfiler::mark(Part part) {
  if (mode_ != Mode::Parts) return;
  glFinish();
  Clock::time_point now = Clock::now();
  seconds_[part] += std::chrono::duration<double>(now - last_).count();
  last_ = now;
}

void FrameProfiler::endFrame() {
  if (mode_ == Mode::Off) return;
  inside_ += std::chrono::duration<double>(Clock::now() - frameStart_).count();
  if (++frames_ >= kFramesPerReport) report();
}

void FrameProfiler::report() {
  // Called at the end of the period's last frame: its swap and the game's next update are not
  // in the period yet, so the rate counts whole frames up to this one's drawing.
  const Clock::time_point now = Clock::now();
  const double period = std::chrono::duration<double>(now - periodStart_).count();
  const double ms = 1000.0 / frames_;
  char text[360];
  std::snprintf(text, sizeof(text),
                "Render timing over %d frames: %.1f frames a second, %.1f ms a frame, renderer %.1f ms",
                frames_, period > 0.0 ? frames_ / period : 0.0, period * ms, inside_ * ms);
  std::string line = text;
  if (mode_ == Mode::Parts) {
    static const char* const kNames[PartCount] = {"setup",    "clear",        "opaque",  "water", "lines", "sky",
                                                  "blended",  "vignette",     "later passes", "upscale", "ui"};
    line += " (ms, draws, triangles:";
    for (int p = 0; p < PartCount; ++p) {
      if (seconds_[p] == 0.0 && draws_[p] == 0) continue;
      std::snprintf(text, sizeof(text), " %s %.1f %ld %ld", kNames[p], seconds_[p] * ms, draws_[p] / frames_,
                    triangles_[p] / frames_);
      line += text;
    }
    line += ")";
  }
  logLine(line);
  seconds_ = {};
  draws_ = {};
  triangles_ = {};
  inside_ = 0.0;
  frames_ = 0;
  periodStart_ = now;
}

}  // namespace bc
