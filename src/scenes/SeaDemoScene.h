#pragma once
// A look at the sea on its own (--scene sea-demo, or sea-demo-calm): the rough or the calm
// ocean, the fishing boat riding it, a buoy bobbing on the surface and crates dropping in
// now and then, which ring the water and float.
#include "platform/core/Scene.h"

namespace brine {

void buildSeaDemoScene(bc::Scene& scene);
void buildCalmSeaDemoScene(bc::Scene& scene);

}  // namespace brine
