#pragma once
// The environment pieces of the play scene, "Environment/<name>" (OceanHeavy, OceanSmooth,
// Clouds_Heavy, OnlyCloud, Snow_Heavy, LightSnow, Hill, Hill2, iceberg, Wind, fishingBoat).
namespace brine::models {
void registerEnvironment();
}  // namespace brine::models
