#pragma once
// The small props of the fight's looks: the float on the line while the player waits, and the
// soft shadow of a fish circling under it (one unit long, nose along +z, scaled to the fish).
#include <memory>

#include "platform/geometry/Mesh.h"

namespace brine::models {

std::shared_ptr<bc::Mesh> floatMesh();
std::shared_ptr<bc::Mesh> fishShadowMesh();

}  // namespace brine::models
