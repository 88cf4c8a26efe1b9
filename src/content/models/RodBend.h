#pragma once
// The rod's upper segments bend down while a fish is on (the tip's body feels gravity) and
// straighten when it is gone. When frames are drawn the bend also follows the line's strain and
// the tip trembles as the strain nears the tear; that part is for the eye only, so a headless
// run places the segments exactly as a rod without it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace brine::models {

// Pitches (degrees) of the lower upper segment, the upper one and the tip, each from the rod's
// axis: `load` 0 (straight) to 1 (a fish on), `wobble` the slow sway's factor near 1, `strain`
// the strain's share of its limit (0 to 1) and `tremble` a quick shake between -1 and 1.
struct RodPitches {
  float segment2 = 0.0f, segment1 = 0.0f, tip = 0.0f;
};
RodPitches rodPitches(float load, float wobble, float strain, float tremble);

// How hard the tip trembles at a strain share: nothing until 0.7 of the limit, full at it.
float rodTremble(float strain);

class RodBend : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> segment2, segment1, tip, guide3;
  float bend = 0.0f;
  // The strain's share of its limit, set by the fight each frame (0 with no fish on).
  float strain = 0.0f;
  bool trembles = true;  // off for reduced motion: the bend still follows the strain

  void lateUpdate() override;

 private:
  float shownStrain_ = 0.0f;  // eased toward `strain`, so a sudden change does not snap the rod
};

}  // namespace brine::models
