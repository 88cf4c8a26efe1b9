#pragma once
// The sounds of hooking and landing a fish. The one-shots start and end at silence; the creak is
// a loop the play scene raises with the line's strain.
#include "platform/audio/AudioClip.h"

namespace brine {

bc::AudioClipPtr synthesizeBite();           // the bait pulled under: a deep plop and the line's tug
bc::AudioClipPtr synthesizeNibble();         // a fish testing the bait: a small tick and plop
bc::AudioClipPtr synthesizeReelRatchet();    // one pawl click of the reel, played per tooth wound
bc::AudioClipPtr synthesizeStrainCreak();    // 2 s loop of rod and line creaking under load
bc::AudioClipPtr synthesizeLandingSplash();  // the fish lifted out: a splash and water running off
bc::AudioClipPtr synthesizeFanfare();        // a short brass flourish for a landed fish

}  // namespace brine
