#pragma once
// The environment pieces of the play scene, "Environment/<name>" (OceanHeavy, OceanSmooth,
// Clouds_Heavy, OnlyCloud, Snow_Heavy, LightSnow, Hill, Hill2, iceberg, Wind, fishingBoat).
#include <memory>

namespace bc {
struct Mesh;
}

namespace brine::models {
void registerEnvironment();
// A small trawler seen from afar (7 long along z from -2.95 to the bow at +4, waterline at y 0): a
// dark hull with a white sheer stripe, a wheelhouse with dark windows, a mast with a boom and
// floats on deck, so it reads as a boat at a few pixels high. One mesh, shared.
std::shared_ptr<bc::Mesh> trawlerMesh();
}  // namespace brine::models
