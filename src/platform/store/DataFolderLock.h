#pragma once
// One running copy of the game per data folder. Two copies on one store each cache values and
// write their own sums back, so the second one would silently undo the first one's progress.
// The lock is an advisory flock() on "brinecast.lock" in the folder: the kernel drops it when
// the process ends however it ends, so a killed game never leaves a stale lock behind.
#include <memory>
#include <string>

namespace bc {

class DataFolderLock {
 public:
  // Null when another process (or another lock in this one) holds the folder; `error` then says
  // why in words for the player. A folder that cannot hold a lock file at all (read-only) is not
  // a reason to refuse the run: it gives a lock that holds nothing.
  static std::unique_ptr<DataFolderLock> acquire(const std::string& dataDir, std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = "brinecast.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace bc
