#pragma once
// Keeps a plain object (no physics) riding on the sea: every frame it sits at the water height
// under it plus a fixed offset, and holds still while the surface data is not current.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace bc {
class Ocean;
}

namespace brine {

class Boyant : public bc::Behaviour {
 public:
  bc::Ref<bc::Ocean> ocean;
  float buoyancy = 0.0f;
  bool hasChoppy = false;
  glm::vec3 oldPos{0.0f};

  void start() override;
  void update() override;
};

}  // namespace brine
