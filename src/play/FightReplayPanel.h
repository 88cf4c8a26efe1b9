#pragma once
// "What happened?" after a torn line and "Replay the fight" after a landing: the black box's
// last seconds drawn as a plot (the indicator against the good and safe bands above, the strain
// against its limit below, the tear marked) with one sentence of advice.
#include "platform/core/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace brine {

class FightTrace;

class FightReplayPanel : public bc::Behaviour {
 public:
  bc::Ref<bc::GameObject> window;  // shown while the plot is open
  bc::Ref<bc::Image> plot;
  bc::Ref<bc::Text> advice;

  // Draws the play scene's trace and shows the panel.
  void Open();
  void Close();

  // The plot of `trace`, `width` by `height` pixels.
  static bc::TexturePtr drawPlot(const FightTrace& trace, int width, int height);
};

}  // namespace brine
