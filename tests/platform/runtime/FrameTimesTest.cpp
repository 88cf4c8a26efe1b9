// The frame-time figures: which frames the log marks let in, and the percentiles of those.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/FrameTimes.h"

namespace bc {
namespace {

struct Frame {
  const char* logged;  // a line written during the frame, or null
  double ms;
};

struct MarksCase {
  const char* from;
  const char* until;
  std::vector<Frame> frames;
  std::size_t kept;
  const char* figures;
};

TEST(FrameTimes, KeepsTheFramesBetweenTheMarksAndReportsTheirPercentiles) {
  Log::setEcho(false);
  const std::vector<Frame> run = {{nullptr, 90}, {"bite", 10}, {nullptr, 20}, {nullptr, 30}, {nullptr, 40}, {"landed", 99}, {nullptr, 80}};
  const MarksCase cases[] = {
      {"bite", "landed", run, 4, "p50 20.00 ms, p95 40.00 ms, p99 40.00 ms, worst 40.00 ms"},
      {"", "", run, 7, "p50 40.00 ms, p95 99.00 ms, p99 99.00 ms, worst 99.00 ms"},
      {"bite", "", run, 6, "p50 30.00 ms, p95 99.00 ms, p99 99.00 ms, worst 99.00 ms"},
      {"never", "", run, 0, nullptr},
  };
  for (const MarksCase& c : cases) {
    Log::clear();
    FrameTimes times(c.from, c.until);
    // The first frame's own line is written before the marks are read.
    for (const Frame& f : c.frames) {
      if (f.logged) logLine(f.logged);
      times.frameDone(f.ms / 1000.0);
    }
    EXPECT_EQ(times.kept(), c.kept) << c.from << " .. " << c.until;
    const std::string summary = times.summary();
    if (c.figures) EXPECT_NE(summary.find(c.figures), std::string::npos) << summary;
    else EXPECT_TRUE(summary.empty()) << summary;
  }
  EXPECT_TRUE(Log::contains("First frame shown"));
}

}  // namespace
}  // namespace bc
