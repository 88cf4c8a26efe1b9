#pragma once
// Temporary data folders and file helpers shared by the store tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bc::test {

namespace fs = std::filesystem;

// A fresh folder per test (ctest runs tests in parallel), removed afterwards even when a test
// left it read-only.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = testing::TempDir() + "bc_store_XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
    // Open to everyone so a helper process running as another user can reach inside.
    if (!path_.empty()) chmod(path_.c_str(), 0755);
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that no SQLite file starts with, the same on every run.
inline std::string garbage(std::size_t size) {
  std::string bytes(size, '\0');
  unsigned state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 16);
  }
  return bytes;
}

// The copies that recovery kept beside the store, without their -wal/-shm companions.
inline std::vector<std::string> keptCopies(const std::string& folder) {
  std::vector<std::string> kept;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("progress.db.corrupt-") && !companion) kept.push_back(entry.path().string());
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

}  // namespace bc::test
