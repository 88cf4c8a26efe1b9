#pragma once
// Marks a bait panel in the scene data. It has no fields and does nothing by itself.
#include "platform/core/Behaviour.h"

namespace brine {

class BiatObjectiveController : public bc::Behaviour {};

}  // namespace brine
