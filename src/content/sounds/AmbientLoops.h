#pragma once
// Sounds that loop without a seam while something goes on.
#include "platform/audio/AudioClip.h"

namespace brine {

bc::AudioClipPtr synthesizeSeaAmbience();  // waves rolling in and washing out, 12 s
bc::AudioClipPtr synthesizeReelSpin();     // the reel turning: gear whirr and ratchet ticks, 1 s
bc::AudioClipPtr synthesizeBoatMotor();    // an outboard motor's putter, 2 s; pitched by the boat

}  // namespace brine
