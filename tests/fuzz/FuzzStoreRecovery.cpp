// The store opened on a progress.db of arbitrary bytes: it recovers (reads the file, or keeps it
// aside and starts afresh), then reads, writes and lists without a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path dir = fs::temp_directory_path() / ("brinecast-fuzz-store-" + std::to_string(::getpid()));
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bc::Log::setEcho(false);
  bc::Log::clear();  // the in-memory record would otherwise grow with every input
  std::error_code ec;
  fs::remove_all(folder(), ec);
  fs::create_directories(folder());
  {
    std::ofstream out(folder() / "progress.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto store = bc::KeyValueStore::open(folder().string());
    for (const auto& [key, value] : store->dump()) {
      (void)store->getInt(key, -1);
      (void)store->getString(key, "?");
    }
    store->setInt("Brinecastcoin", 400);
    store->setString("BrinecastLast_State", "MainMenu");
    if (store->getInt("Brinecastcoin") != 400) __builtin_trap();  // a write reads back, saved or not
  }
  fs::remove_all(folder(), ec);
  return 0;
}
