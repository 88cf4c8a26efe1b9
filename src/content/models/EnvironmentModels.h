#pragma once
// The environment pieces of the play scene, "Environment/<name>" (OceanHeavy, OceanSmooth,
// Clouds_Heavy, OnlyCloud, Snow_Heavy, LightSnow, Hill, Hill2, iceberg, Wind, fishingBoat).
#include <memory>

namespace bc {
class GameObject;
struct Mesh;
}

namespace brine::models {
void registerEnvironment();
// The sea whose swell the water shader makes (nothing to compute on the CPU), centred on the
// angler's place at (552, 24, 331) and reaching 900 out; calm or heavy.
bc::GameObject* swellSea(bc::GameObject* parent, bool heavy);
// A small trawler seen from afar (7 long along z from -2.95 to the bow at +4, waterline at y 0): a
// dark hull with a white sheer stripe, a wheelhouse with dark windows, a mast with a boom and
// floats on deck, so it reads as a boat at a few pixels high. One mesh, shared.
std::shared_ptr<bc::Mesh> trawlerMesh();
}  // namespace brine::models
