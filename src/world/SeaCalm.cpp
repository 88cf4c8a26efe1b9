/*
 * Compares the wanted wavelet strength with the last one applied and writes the water materials
 * only on a difference.
 */
#include "world/SeaCalm.h"

#include "data/PlayOptions.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace brine {

void SeaCalm::lateUpdate() {
  const float strength = motionReduced() ? kCalmWavelets : 1.0f;
  // applied_ starts at -1, which neither strength equals, so the first frame writes.
  if (strength == applied_) return;
  applied_ = strength;
  for (const auto& water : waters)
    if (bc::MeshRenderer* r = water.get())
      if (r->sharedMaterial()) r->material()->setFloat("_Wavelets", strength);
}

}  // namespace brine
