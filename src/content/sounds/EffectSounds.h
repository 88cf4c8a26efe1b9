#pragma once
// One-shot sounds: each starts and ends at silence.
#include "platform/audio/AudioClip.h"

namespace brine {

bc::AudioClipPtr synthesizeButtonClick();
bc::AudioClipPtr synthesizeRodSwing();     // the cast: a swish and the line running off the spool
bc::AudioClipPtr synthesizeDropInWater();  // the bait's plop and splash
bc::AudioClipPtr synthesizeRopeTorn();     // the line snapping
bc::AudioClipPtr synthesizeLevelWon();     // a bright rising jingle
bc::AudioClipPtr synthesizeLevelLost();    // a gentle falling phrase

}  // namespace brine
