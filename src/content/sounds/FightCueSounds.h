#pragma once
// The fight heard instead of seen: three soft loops the play scene pitches and mutes as the
// indicator and the strain move. Each loop holds whole cycles, so it joins without a click and a
// pitch change only changes its speed.
#include "platform/audio/AudioClip.h"

namespace brine {

bc::AudioClipPtr synthesizeCueTone();    // 220 Hz, 1 s; pitched 1 to 2 (one octave) by the indicator
bc::AudioClipPtr synthesizeCueBand();    // 330 Hz with a slow swell, 1 s; heard in the good band
bc::AudioClipPtr synthesizeCueStrain();  // one soft pulse a second; pitched up as strain nears its limit

}  // namespace brine
