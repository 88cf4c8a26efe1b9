/*
 * Sets the object on the water at its own x and z every frame. oldPos holds the last placement,
 * which is restored while the sea data is not ready.
 */
#include "world/Boyant.h"

#include "platform/ocean/Ocean.h"

namespace brine {

void Boyant::start() {
  ocean = bc::Ocean::instance();
  hasChoppy = ocean && ocean->choppinessScale() > 0.0f;
  oldPos = transform().position();
}

void Boyant::update() {
  bc::Ocean* sea = ocean.get();
  if (!sea) return;
  bc::Transform& t = transform();
  if (sea->readiness()[0] != 1) {
    t.setPosition(oldPos);
    return;
  }
  const glm::vec3 p = t.position();
  // Choppy water is shifted sideways, so the height is looked up at x less that shift.
  const float ch = hasChoppy ? sea->displacementXFine(p.x, p.z) : 0.0f;
  const float h = sea->heightFine(p.x - ch, p.z);
  oldPos = {p.x, h + buoyancy, p.z};
  t.setPosition(oldPos);
}

}  // namespace brine
