// The settings loader on arbitrary text: applied over the defaults or refused key by key.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bc::Log::setEcho(false);
  bc::Log::clear();  // the in-memory record would otherwise grow with every input
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bc::Settings settings;
  bc::applySettingsJson(text, "fuzz", settings);
  return 0;
}
