// The disk cache: an entry comes back only for the key it was made with and only whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/DiskCache.h"

namespace bc {
namespace {

namespace fs = std::filesystem;
using DiskCache::ReadResult;

// Gives a test a cache folder of its own and removes it afterwards. The process id keeps test
// programs running side by side apart. The variable belongs to the whole process, so the
// destructor must unset it.
struct TempCache {
  fs::path dir = fs::temp_directory_path() / ("bc-cache-" + std::to_string(::getpid()));
  TempCache() {
    fs::remove_all(dir);
    setenv("BRINECAST_CACHE_DIR", dir.c_str(), 1);
  }
  ~TempCache() {
    unsetenv("BRINECAST_CACHE_DIR");
    fs::remove_all(dir);
  }
};

void alter(const fs::path& file, const std::function<void(std::vector<char>&)>& change) {
  std::vector<char> bytes;
  {
    // The inner scope closes the reader before the same file is opened for writing.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  change(bytes);
  // Truncating matters for the shortened cases, as old bytes would otherwise remain at the end.
  // The temporary stream is flushed and closed when the statement ends.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(DiskCache, AnEntryComesBackOnlyWholeAndForItsOwnKey) {
  TempCache cache;
  const std::vector<std::uint8_t> payload = {1, 2, 3, 250, 0, 7};
  const struct {
    const char* what;
    std::function<void(std::vector<char>&)> change;
    std::uint64_t key;
    // Stale is a whole entry made with another key, here 42 written and 43 asked. Damaged is one
    // whose bytes no longer hold together.
    ReadResult expected;
  } cases[] = {
      {"as written", [](std::vector<char>&) {}, 42, ReadResult::Found},
      {"asked with another key", [](std::vector<char>&) {}, 43, ReadResult::Stale},
      {"a byte of the payload flipped", [](std::vector<char>& b) { b.back() ^= 1; }, 42, ReadResult::Damaged},
      {"cut short", [](std::vector<char>& b) { b.pop_back(); }, 42, ReadResult::Damaged},
      {"not a cache file", [](std::vector<char>& b) { b[0] = 'X'; }, 42, ReadResult::Damaged},
      {"empty", [](std::vector<char>& b) { b.clear(); }, 42, ReadResult::Damaged},
  };
  for (const auto& c : cases) {
    // Written anew for each case, because the one before may have spoiled the file.
    ASSERT_TRUE(DiskCache::write("entry.bin", 42, payload)) << c.what;
    alter(cache.dir / "entry.bin", c.change);
    // Starts with a leftover 9, so a failed read has to empty the vector and not just leave it
    // alone.
    std::vector<std::uint8_t> back = {9};
    EXPECT_EQ(DiskCache::read("entry.bin", c.key, back), c.expected) << c.what;
    if (c.expected == ReadResult::Found) EXPECT_EQ(back, payload);
    else EXPECT_TRUE(back.empty()) << c.what;
  }
  std::vector<std::uint8_t> none;
  EXPECT_EQ(DiskCache::read("never-written.bin", 42, none), ReadResult::Missing);
  // Only the entry is left behind, no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(cache.dir), fs::directory_iterator()), 1);
}

TEST(DiskCache, TheFolderFollowsTheEnvironment) {
  TempCache cache;
  EXPECT_EQ(DiskCache::folder(), cache.dir);
  // With its own variable gone, the folder falls back to a subfolder of XDG_CACHE_HOME.
  unsetenv("BRINECAST_CACHE_DIR");
  setenv("XDG_CACHE_HOME", "/somewhere", 1);
  EXPECT_EQ(DiskCache::folder(), fs::path("/somewhere/brinecast"));
  unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace bc
