#pragma once
// In the underwater view: shows the fish animation the current task asks for (its
// AnimatorTriggerNumber counts from 1). Nothing hides it again; the view itself is hidden.
#include <vector>

#include "platform/core/Behaviour.h"

namespace brine {

class UnderWaterController : public bc::Behaviour {
 public:
  std::vector<bc::Ref<bc::GameObject>> underWaterFishAnimation;  // entry k for number k + 1
  void onEnable() override;
};

// The task being fished in the play scene (the level controller's playTaskIndex), or null
// outside a play scene.
struct ObjectiveTask;
const ObjectiveTask* currentPlayTask();

}  // namespace brine
