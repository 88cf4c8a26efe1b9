// The script parser on arbitrary text, with the game's own verb registered as the game does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/runtime/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bc::Log::setEcho(false);
  bc::Log::clear();  // the in-memory record would otherwise grow with every input
  const std::string text(reinterpret_cast<const char*>(data), size);
  bc::ScriptPlayer script;
  script.addVerb("autoreel", [](const bc::ScriptCommand&) { return std::string(); });
  const bool parsed = script.parse(text, "fuzz");
  if (parsed == script.failed()) __builtin_trap();  // a refused script says so, an accepted one does not
  if (!parsed && script.error().empty()) __builtin_trap();
  return 0;
}
