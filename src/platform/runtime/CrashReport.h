#pragma once
// When the game dies of a fatal signal or an uncaught exception, a short report is written beside
// the run's log: what died and how, what was running, the last log lines and the state hash. The
// next start finds it, keeps it under a dated name and tells the player where it is.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace bc {
namespace CrashReport {

inline constexpr const char* kFileName = "crash-report.txt";

// Installs the handlers; the report goes to folder/crash-report.txt. `stateHash` is asked for
// last, after everything else is on disk, since the state it walks may be what broke.
void install(const std::filesystem::path& folder, std::uint64_t (*stateHash)());
// Removes the handlers (the runtime's end; tests).
void uninstall();
// What was running, for the report ("scene GamePlay"); copied into fixed storage.
void setRunning(std::string_view what);
void setFrame(std::int64_t frame);

// A report an earlier run left in `folder`, moved to crash-YYYYMMDD-HHMMSS.txt (its time of
// writing) so the next crash does not overwrite it. Returns the kept path, or nothing.
std::optional<std::filesystem::path> keepEarlierReport(const std::filesystem::path& folder);

}  // namespace CrashReport
}  // namespace bc
