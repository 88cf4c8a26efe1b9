#pragma once
// The player's hand on the reel handle: it follows the handle after every frame's updates, and
// after a stronger line was bought it makes the rod's emission pulse for seven seconds.
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"

namespace brine {

class HAndPositionInHAndel : public bc::Behaviour {
 public:
  static inline bc::Ref<HAndPositionInHAndel> instance;

  bc::Ref<bc::GameObject> HandlePosition;  // the point on the reel handle the hand follows
  bc::MaterialPtr fishingRodMat;           // the rod's material whose emission glows
  float intensity = 0.0f;                  // current emission strength
  float time = 0.0f;                       // seconds the glow has run

  bc::Routine Emmisionniechelekhela();

  void onEnable() override { instance = this; }
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void setEmission(float strength);
};

}  // namespace brine
