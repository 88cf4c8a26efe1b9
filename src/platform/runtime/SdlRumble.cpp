#include "platform/runtime/SdlRumble.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SdlInput.h"

namespace bc {

void SdlRumble::shake(float low, float high, std::uint32_t milliseconds) {
  // A pad without motors says so through SDL's error; the game carries on the same.
  if (SdlInput* in = runtime_.sdlInput()) in->rumble(low, high, milliseconds);
}

}  // namespace bc
