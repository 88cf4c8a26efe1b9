#pragma once
// Frame-time figures a player would feel, off unless BRINECAST_RENDER_TIMING=frames:
// each frame's wall time from the start of its tick to the end of its swap (the pacing sleep
// left out), kept for the frames between two log marks, and at exit one line with the median,
// p95, p99 and the worst frame. The marks are texts looked for in the log lines:
// BRINECAST_TIMING_FROM (default: from the first frame) and BRINECAST_TIMING_UNTIL (default: to
// the last). Beside the wall time it keeps the CPU time of all the process's threads in each
// frame (the software rasteriser's too), which holds up better on a machine busy with other
// work. It also logs how long after the process started its first frame was shown.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

class FrameTimes {
 public:
  // Reads the environment.
  FrameTimes();
  // For tests: on, with these marks (empty: no mark).
  FrameTimes(std::string from, std::string until);

  bool enabled() const { return enabled_; }
  // One frame's work, in seconds of wall time and of CPU time; looks for the marks in the log
  // lines written since the last.
  void frameDone(double seconds, double cpuSeconds = 0.0);
  // The summary line (nothing when off or no frame was kept).
  void report() const;
  std::string summary() const;
  std::size_t kept() const { return times_.size(); }

 private:
  void watchMarks();

  bool enabled_ = false;
  bool firstShown_ = false;
  bool open_ = false;
  bool closed_ = false;
  std::string from_, until_;
  std::size_t logSeen_ = 0;
  std::vector<double> times_, cpuTimes_;
};

// Milliseconds since the process was started, as the kernel counts it (10 ms steps).
double millisecondsSinceProcessStart();
// CPU seconds used by all the process's threads so far.
double processCpuSeconds();

}  // namespace bc
