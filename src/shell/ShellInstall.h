#pragma once
// What the app shell adds at every start of the game: the platform clients and a fresh
// sign-in state.
#include <filesystem>

namespace bc {
class Runtime;
}

namespace brine {
void installShell(bc::Runtime& runtime, const std::filesystem::path& contentFolder);
}  // namespace brine
