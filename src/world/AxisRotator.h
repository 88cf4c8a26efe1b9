#pragma once
// Spins its object about its own axes: Axis holds degrees per second about x, y and z.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace brine {

class AxisRotator : public bc::Behaviour {
 public:
  glm::vec3 Axis{0.0f};
  float smooth = 1.0f;

  void update() override;
};

}  // namespace brine
