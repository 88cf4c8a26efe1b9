#pragma once
// The fourteen fish as models ("Fish/1".."Fish/14") and pictures ("FishObjectiveLogo/n",
// "FishTitleObjective/n"), all built from FishDesigns.
#include "data/Enums.h"
#include "platform/core/GameObject.h"

namespace brine::models {

// A fish model under `parent`: mouth at the origin, body along -z, back up.
bc::GameObject* buildFish(FishType type, bc::GameObject* parent);
void registerFish();

}  // namespace brine::models
