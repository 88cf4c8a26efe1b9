/*
 * Sends each line to a growing record, to stderr while echo is on, to up to two open files,
 * flushed line by line, and to a ring of fixed-size slots. One static state, built on first use,
 * holds all of it. writeRecent reads the ring alone, so it needs no allocation and no stdio.
 */
#include "platform/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bc {
namespace {
// Long lines are cut in the crash copy; the report only needs to show what led up to it.
constexpr std::size_t kRecentWidth = 240;
using Log::kRecentLines;

struct LogState {
  std::vector<std::string> lines;
  std::FILE* file = nullptr;
  std::FILE* sessionFile = nullptr;
  bool echo = true;
  char recent[kRecentLines][kRecentWidth] = {};
  // Slots have no terminator and may still hold the tail of a longer, older line, so this length
  // marks the valid part.
  std::size_t recentLength[kRecentLines] = {};
  std::size_t recentWritten = 0;  // lines ever copied; the next goes to recentWritten % kRecentLines
};

void writeTo(std::FILE* file, std::string_view line) {
  if (!file) return;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  std::fflush(file);
}
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void logLine(std::string_view line) {
  LogState& s = state();
  s.lines.emplace_back(line);
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  writeTo(s.file, line);
  writeTo(s.sessionFile, line);
  const std::size_t slot = s.recentWritten % kRecentLines;
  const std::size_t n = std::min(line.size(), kRecentWidth);
  std::memcpy(s.recent[slot], line.data(), n);
  s.recentLength[slot] = n;
  ++s.recentWritten;
}

namespace Log {
bool openFile(const std::string& path) {
  closeFile();
  state().file = std::fopen(path.c_str(), "w");
  return state().file != nullptr;
}
void closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}
bool openSessionFile(const std::string& path) {
  closeSessionFile();
  state().sessionFile = std::fopen(path.c_str(), "w");
  return state().sessionFile != nullptr;
}
void closeSessionFile() {
  if (state().sessionFile) std::fclose(state().sessionFile);
  state().sessionFile = nullptr;
}
void writeRecent(int fd) {
  LogState& s = state();
  // After 53 lines the loop runs from 3 to 52, which is slots 3 to 49 and then 0 to 2. Before the
  // ring is full it starts at 0.
  const std::size_t kept = std::min<std::size_t>(s.recentWritten, kRecentLines);
  for (std::size_t i = s.recentWritten - kept; i < s.recentWritten; ++i) {
    const std::size_t slot = i % kRecentLines;
    if (::write(fd, s.recent[slot], s.recentLength[slot]) < 0 || ::write(fd, "\n", 1) < 0) return;
  }
}
void setEcho(bool echo) { state().echo = echo; }
const std::vector<std::string>& lines() { return state().lines; }
std::size_t count() { return state().lines.size(); }
bool containsSince(std::size_t from, std::string_view text) {
  const auto& l = state().lines;
  for (std::size_t i = from; i < l.size(); ++i)
    if (l[i].find(text) != std::string::npos) return true;
  return false;
}
bool contains(std::string_view text) { return containsSince(0, text); }
// The ring and the files keep their lines. An index taken from count() before this no longer marks
// the same place.
void clear() { state().lines.clear(); }
}  // namespace Log
}  // namespace bc
