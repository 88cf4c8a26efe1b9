#pragma once
// What the play scene adds to a run: the script verb "autoreel on|off" and the development
// start "--level N".
namespace bc {
class Runtime;
}

namespace brine {
void installPlay(bc::Runtime& runtime);
}  // namespace brine
