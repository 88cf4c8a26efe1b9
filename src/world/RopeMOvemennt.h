#pragma once
// Keeps the curves of a Cable attached to scene objects: after every frame's updates the ends of
// curve k are set to the positions of lStart[k] and lEnd[k] and the Cable's mesh is refilled, so
// the line follows ends that moved during the frame. In the line demo, held developer keys nudge
// this object and change the slack of the first curve; players never get them.
#include <vector>

#include "platform/core/Behaviour.h"

namespace brine {

class Cable;

class RopeMOvemennt : public bc::Behaviour {
 public:
  static constexpr float kSlackStep = 0.1f;  // per frame while the slack key is held

  bc::Ref<bc::GameObject> rope;        // carries the Cable whose curves move
  bc::Ref<bc::GameObject> StartPoint;  // the play scene's record of the rod tip
  std::vector<bc::Ref<bc::GameObject>> lStart;
  std::vector<bc::Ref<bc::GameObject>> lEnd;
  bc::Ref<Cable> cable;
  bool developerKeys = false;  // arrows move this object, C and Left Ctrl change the slack

  void start() override;
  void lateUpdate() override;

 private:
  void followEnds();
  void readKeys();

  bool reportedNoCable_ = false;
  bool reportedExtraEnds_ = false;
};

}  // namespace brine
