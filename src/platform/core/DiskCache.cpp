/*
 * Keeps each entry as one file: magic bytes, then key, payload size and checksum as 64-bit words,
 * then the payload. write builds that header and renames a finished temporary file over the entry;
 * read checks the same fields and fills the payload only when they all match. Both get their path
 * from entryPath, which is empty when folder finds no usable environment variable, and then they
 * return before touching the disk.
 */
#include "platform/core/DiskCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace bc::DiskCache {
namespace {

constexpr char kMagic[8] = {'B', 'C', 'C', 'A', 'C', 'H', 'E', '1'};
// 8 magic bytes plus three 8-byte words, 32 in all.
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 3 * sizeof(std::uint64_t);

void putWord(std::vector<std::uint8_t>& out, std::uint64_t v) {
  // Lowest byte first on any machine, and getWord reads it back the same way: 0x0102 is stored as
  // 02 01 and six zero bytes.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint64_t getWord(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

std::filesystem::path entryPath(std::string_view name) {
  const std::filesystem::path dir = folder();
  return dir.empty() ? dir : dir / std::string(name);
}

}  // namespace

std::filesystem::path folder() {
  // A variable that is set but empty counts as unset, so the next choice is tried.
  if (const char* own = std::getenv("BRINECAST_CACHE_DIR"); own && *own) return own;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brinecast";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "brinecast";
  return {};
}

std::uint64_t hash(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t h = seed;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 64-bit load.
    std::memcpy(&word, bytes.data() + i, sizeof word);
    h = (h ^ word) * kPrime;
    h ^= h >> 29;  // carries the high bits down, which the multiply alone never would
  }
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
  return h;
}

std::uint64_t hash(std::string_view text, std::uint64_t seed) {
  return hash(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), seed);
}

ReadResult read(std::string_view name, std::uint64_t key, std::vector<std::uint8_t>& payload) {
  payload.clear();
  const std::filesystem::path path = entryPath(name);
  if (path.empty()) return ReadResult::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadResult::Missing;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return ReadResult::Damaged;
  const std::uint8_t* words = bytes.data() + sizeof(kMagic);
  // Compared before size and checksum, so an entry with another key reads as Stale even when its
  // body is cut short.
  if (getWord(words) != key) return ReadResult::Stale;
  const std::uint64_t size = getWord(words + 8), checksum = getWord(words + 16);
  // A 100-byte file must record a size of 68.
  if (size != bytes.size() - kHeaderSize) return ReadResult::Damaged;
  const std::span<const std::uint8_t> body(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
  if (hash(body) != checksum) return ReadResult::Damaged;
  payload.assign(body.begin(), body.end());
  return ReadResult::Found;
}

bool write(std::string_view name, std::uint64_t key, std::span<const std::uint8_t> payload) {
  const std::filesystem::path path = entryPath(name);
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temp = path;
  // The process id keeps processes apart and the counter keeps threads apart, so writers of the
  // same entry do not share a temporary file. The suffix leaves it in the entry's own folder,
  // where a rename needs no copy.
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
  std::vector<std::uint8_t> header(kMagic, kMagic + sizeof(kMagic));
  putWord(header, key);
  putWord(header, payload.size());
  putWord(header, hash(payload));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, error);
      return false;
    }
  }
  std::filesystem::rename(temp, path, error);
  if (!error) return true;
  std::filesystem::remove(temp, error);
  return false;
}

}  // namespace bc::DiskCache
