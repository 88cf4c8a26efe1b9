#pragma once
// Things that are slow to make and the same every run (baked font fields, synthesised sounds)
// kept in the user's cache folder: $BRINECAST_CACHE_DIR, else $XDG_CACHE_HOME/brinecast, else
// ~/.cache/brinecast. Each entry is one file holding a key (a hash of everything that went into
// making it) and a checksum of its bytes; an entry made from other inputs, cut short or
// altered reads as absent, and the caller makes it again. Writes go to a temporary file that is
// renamed into place, so readers in other processes never see half an entry.
//
// Safe to call from any thread; nothing here logs (worker threads use it), the caller reports.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace bc::DiskCache {

enum class ReadResult : std::uint8_t { Found, Missing, Stale, Damaged };

// Empty when no folder can be named; then nothing is cached.
std::filesystem::path folder();

// FNV-1a's step taken over 64-bit words (then the remaining bytes), chained through `seed`:
// fast enough for megabytes of sound on every start.
constexpr std::uint64_t kHashStart = 1469598103934665603ull;
std::uint64_t hash(std::span<const std::uint8_t> bytes, std::uint64_t seed = kHashStart);
std::uint64_t hash(std::string_view text, std::uint64_t seed = kHashStart);

ReadResult read(std::string_view name, std::uint64_t key, std::vector<std::uint8_t>& payload);
// False when the entry could not be written (the run goes on without it).
bool write(std::string_view name, std::uint64_t key, std::span<const std::uint8_t> payload);

}  // namespace bc::DiskCache
