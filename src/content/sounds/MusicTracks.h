#pragma once
// The six music loops, by the index the audio controller plays them under:
// 0 the harbour theme (menus and between fish), 1 still water, 2 the fight (reeling),
// 3 a lazy afternoon, 4 the sea breeze jig, 5 deep blue. 1, 3, 4 and 5 are the calm pieces
// picked at random when fishing starts.
#include "platform/audio/AudioClip.h"

namespace brine {

inline constexpr int kMusicTrackCount = 6;

// Null for an index outside [0, kMusicTrackCount).
bc::AudioClipPtr synthesizeMusicTrack(int index);

}  // namespace brine
