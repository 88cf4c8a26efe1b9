/*
 * Records the duration and CPU time of each frame inside a measuring window and condenses them
 * into one log line of percentiles. The window is steered by the log itself: frameDone() has
 * watchMarks() search the new lines for an opening and a closing text, then stores the frame only
 * while the window is open. Once closed it stays closed. The two vectors grow together, one entry
 * each per kept frame, and summary() sorts copies of them.
 */
#include "platform/runtime/FrameTimes.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace bc {
namespace {

// Room for some 18 minutes at 60 frames a second without growing during the run.
constexpr std::size_t kReservedFrames = 1 << 16;

std::string envText(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Needs ascending input. For 10 values, p = 0.95 gives ceil(9.5) = rank 10, index 9; the clamp
// keeps rank 0 from wrapping round when 1 is subtracted.
double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  // Nearest rank: the smallest value with at least p of the frames at or below it.
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

double millisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Field 22 is the start time in clock ticks after boot; the name in field 2 may hold spaces,
  // so count from the closing parenthesis.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1.0;
  // Skipping the parenthesis and the space after it leaves field 3 as the first word, which is why
  // the loop counts from 3.
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
  timespec now{};
  // The start ticks count from boot with suspended time included, so the clock compared with them
  // must include it too. At 100 ticks a second, 12345 ticks is 123.45 s; a clock at 123.70 s gives
  // 250 ms.
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  const double started = static_cast<double>(startTicks) / ticksPerSecond;
  return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started) * 1000.0;
}

// Sums the time of all threads, so over an interval it can grow by more than the wall clock does.
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

FrameTimes::FrameTimes() {
  enabled_ = envText("BRINECAST_RENDER_TIMING") == "frames";
  from_ = envText("BRINECAST_TIMING_FROM");
  until_ = envText("BRINECAST_TIMING_UNTIL");
  if (enabled_) {
    times_.reserve(kReservedFrames);
    cpuTimes_.reserve(kReservedFrames);
  }
  // Without an opening text, frames count from the first one.
  open_ = from_.empty();
  logSeen_ = Log::count();
}

// Measures regardless of the environment variables, with the marks given directly.
FrameTimes::FrameTimes(std::string from, std::string until) : enabled_(true), from_(std::move(from)), until_(std::move(until)) {
  times_.reserve(kReservedFrames);
  cpuTimes_.reserve(kReservedFrames);
  open_ = from_.empty();
  logSeen_ = Log::count();
}

void FrameTimes::watchMarks() {
  const auto& lines = Log::lines();
  // The else below means a line that opens the window cannot also close it, even if it holds both
  // texts.
  for (std::size_t i = logSeen_; i < lines.size() && !closed_; ++i) {
    if (!open_ && lines[i].find(from_) != std::string::npos) open_ = true;
    else if (open_ && !until_.empty() && lines[i].find(until_) != std::string::npos) closed_ = true;
  }
  // Moves past everything present now, so the next frame searches only newer lines.
  logSeen_ = lines.size();
}

void FrameTimes::frameDone(double seconds, double cpuSeconds) {
  if (!enabled_) return;
  if (!firstShown_) {
    firstShown_ = true;
    char text[96];
    std::snprintf(text, sizeof(text), "First frame shown %.0f ms after the process started", millisecondsSinceProcessStart());
    logLine(text);
  }
  // The frame that writes the opening mark is the first one kept; the one that writes the
  // closing mark is not kept.
  watchMarks();
  if (open_ && !closed_) {
    times_.push_back(seconds);
    cpuTimes_.push_back(cpuSeconds);
  }
}

std::string FrameTimes::summary() const {
  if (!enabled_ || times_.empty()) return {};
  std::vector<double> sorted = times_;
  std::sort(sorted.begin(), sorted.end());
  std::string line = "Frame times over " + std::to_string(sorted.size()) + " frames";
  if (!from_.empty()) line += " from \"" + from_ + "\"";
  if (!until_.empty()) line += " until \"" + until_ + "\"";
  char text[160];
  std::snprintf(text, sizeof(text), ": p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms", percentile(sorted, 0.5) * 1000.0,
                percentile(sorted, 0.95) * 1000.0, percentile(sorted, 0.99) * 1000.0, sorted.back() * 1000.0);
  line += text;
  // CPU times are ranked on their own, so their p99 may come from a different frame than the p99
  // above.
  sorted = cpuTimes_;
  std::sort(sorted.begin(), sorted.end());
  std::snprintf(text, sizeof(text), "; CPU of all threads p50 %.2f ms, p99 %.2f ms", percentile(sorted, 0.5) * 1000.0,
                percentile(sorted, 0.99) * 1000.0);
  return line + text;
}

void FrameTimes::report() const {
  // Logs nothing when timing is off or no frame was kept, as summary() is then empty.
  if (std::string line = summary(); !line.empty()) logLine(line);
}

}  // namespace bc
