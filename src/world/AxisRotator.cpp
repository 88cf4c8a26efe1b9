/*
 * Turns the object every frame in proportion to frame time, with smooth scaling the speed.
 */
#include "world/AxisRotator.h"

#include "platform/core/Engine.h"

namespace brine {

void AxisRotator::update() { transform().rotate(Axis * bc::Time::deltaTime() * smooth); }

}  // namespace brine
