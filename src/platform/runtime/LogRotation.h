#pragma once
// The log of each run goes to brinecast.log in the log folder; the runs before it are kept as
// brinecast.1.log (the one before) up to brinecast.4.log, so the last five runs are on disk.
#include <filesystem>

namespace bc {

inline constexpr int kKeptRunLogs = 5;

// Shifts the older logs up by one (dropping the oldest) and returns the path for this run's log.
// Creates the folder; problems are left to the caller, who finds the file cannot be opened.
std::filesystem::path rotateRunLogs(const std::filesystem::path& folder, int kept = kKeptRunLogs);

}  // namespace bc
