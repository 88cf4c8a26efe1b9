#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace bc {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& dataDir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // The store reports what is wrong with such a folder; nothing could be saved there anyway.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "another copy of Brinecast is already running on the data folder " + dataDir;
      return nullptr;
    }
    // A file system without locks (some network shares): run as before rather than not at all.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace bc
