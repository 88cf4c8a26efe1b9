#pragma once
// The sea and the boat as the play scene places them: "Environment/OceanSmooth" and
// "Environment/OceanHeavy" (the ocean object: waves, the drawn water with its ripple rings and
// a trigger that catches what falls in) and "Environment/fishingBoat" (a small motor boat
// riding the waves). Registered after the other content, so these are the versions in use.
namespace bc {
class Runtime;
}

namespace brine {

void registerWorldContent(bc::Runtime& runtime);
// The sea and boat prefabs alone (no runtime needed; benchmarks of the play scene use them).
void registerWorldPrefabs();

}  // namespace brine
