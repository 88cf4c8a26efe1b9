// The remote configuration payload parser on arbitrary bytes, and the values it lets through
// read back as numbers and texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/RemoteConfigValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bc::Log::setEcho(false);
  bc::Log::clear();  // the in-memory record would otherwise grow with every input
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  bc::RemoteValueMap values;
  std::string error;
  if (!bc::parseRemotePayload(payload, values, error)) {
    if (error.empty() || !values.empty()) __builtin_trap();  // a refusal says why and keeps nothing
    return 0;
  }
  bc::RemoteConfigValues layers;
  layers.setFetched(values);
  layers.activate();
  for (const auto& [key, value] : values) {
    (void)layers.numberValue(key);
    (void)layers.textValue(key);
    (void)bc::remoteValueAsNumber(value);
    (void)bc::remoteValueAsText(value);
  }
  return 0;
}
