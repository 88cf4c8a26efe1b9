#pragma once
// The twenty rods, "FishRodModel/1".."/20", and the material they share, whose emission the
// hand's glow drives after a stronger line was bought ("Materials/FishingRod").
#include "platform/render/Material.h"

namespace brine::models {

bc::MaterialPtr rodMaterial();
void registerRods();

}  // namespace brine::models
