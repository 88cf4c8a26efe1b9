/*
 * Steps its object each frame by an amount scaled with frame time.
 */
#include "world/RunCar.h"

#include "platform/core/Engine.h"

namespace brine {

void RunCar::update() { transform().translate(glm::vec3(0.0f, 0.0f, 2.0f * bc::Time::deltaTime())); }

}  // namespace brine
