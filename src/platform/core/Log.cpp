#include "platform/core/Log.h"

#include <cstdio>

namespace bc {
namespace {
struct LogState {
  std::vector<std::string> lines;
  std::FILE* file = nullptr;
  bool echo = true;
};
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
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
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
void clear() { state().lines.clear(); }
}  // namespace Log
}  // namespace bc
