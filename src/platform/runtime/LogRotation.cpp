/*
 * Moves each earlier run's log up one number, which leaves brinecast.log free for the new run.
 */
#include "platform/runtime/LogRotation.h"

#include <string>

namespace bc {
namespace {
std::filesystem::path runLog(const std::filesystem::path& folder, int age) {
  return folder / (age == 0 ? std::string("brinecast.log") : "brinecast." + std::to_string(age) + ".log");
}
}  // namespace

std::filesystem::path rotateRunLogs(const std::filesystem::path& folder, int kept) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::remove(runLog(folder, kept - 1), ec);
  // Oldest first, so no rename lands on a log still to be moved: 3 to 4, then 2 to 3.
  for (int age = kept - 2; age >= 0; --age)
    if (std::filesystem::exists(runLog(folder, age), ec)) std::filesystem::rename(runLog(folder, age), runLog(folder, age + 1), ec);
  return runLog(folder, 0);
}

}  // namespace bc
