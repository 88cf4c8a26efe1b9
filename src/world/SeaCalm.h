#pragma once
// Calms the drawn sea for a player who asked for less motion: the water's short wavelets, which
// only shade the surface, lose most of their height, so the glitter and ripple of the surface
// settle. The waves the mesh carries stay as they are, because what floats (the boat) rides
// them: a calmer mesh under an unchanged boat would show it hovering or sunk. Follows the option
// from one frame to the next, so a switch flipped mid-level holds at once.
#include <array>

#include "platform/core/Behaviour.h"

namespace bc {
class MeshRenderer;
}

namespace brine {

class SeaCalm : public bc::Behaviour {
 public:
  // The wavelets' share of their height while motion is reduced.
  static constexpr float kCalmWavelets = 0.3f;

  // The water surfaces to calm (the sea's block and its far ring).
  std::array<bc::Ref<bc::MeshRenderer>, 2> waters;

  void lateUpdate() override;

 private:
  float applied_ = -1.0f;  // the strength last written, so the materials change only on a switch
};

}  // namespace brine
