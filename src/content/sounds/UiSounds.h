#pragma once
// Small sounds of the screens around play. Both start and end at silence.
#include "platform/audio/AudioClip.h"

namespace brine {

bc::AudioClipPtr synthesizePanelWhoosh();  // a soft breath of air as a panel opens
bc::AudioClipPtr synthesizeCoinTick();     // a light coin clink, one per step of a coin count-up

}  // namespace brine
