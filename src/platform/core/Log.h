#pragma once
// The game's one log: every line goes to stderr, to the --log file when one is open, and to an
// in-memory record that tests and the script player read. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

void logLine(std::string_view line);

namespace Log {
// Opens (truncates) a file that receives every later line. Returns false when it cannot.
bool openFile(const std::string& path);
void closeFile();
// A second file for the whole run (the rotating log in the state folder); the --log file and it
// both get every later line. Returns false when it cannot be written.
bool openSessionFile(const std::string& path);
void closeSessionFile();
// Writes the latest lines (at most kRecentLines), oldest first, to a file descriptor. Kept in
// fixed storage and free of allocation, so a crash handler may call it.
inline constexpr int kRecentLines = 50;
void writeRecent(int fd);
// Lines to stderr can be silenced (tests); the record and the file still get them.
void setEcho(bool echo);
// Every line written since start (or the last clear), in order.
const std::vector<std::string>& lines();
// Number of lines written so far; a reader remembers it to look only at later lines.
std::size_t count();
bool containsSince(std::size_t from, std::string_view text);
bool contains(std::string_view text);
void clear();
}  // namespace Log

}  // namespace bc
