// The level table loader on arbitrary text: a table or one message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/LevelTable.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bc::Log::setEcho(false);
  bc::Log::clear();  // the in-memory record would otherwise grow with every input
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto table = brine::loadGameTableFromString(text);
  if (table) {
    // A table that loads answers every lookup it promises.
    const brine::GameTable& t = table.value();
    for (int n = 0; n <= brine::kLevelCount + 1; ++n) (void)t.level(n);
    for (int rod = 0; rod < brine::kFishingRodCount; ++rod) (void)t.rodPrice(static_cast<brine::FishingRod>(rod));
    for (int bait = 0; bait < brine::kBiatTypeCount; ++bait) (void)t.baitPrice(static_cast<brine::BiatType>(bait));
  } else if (table.error().empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
