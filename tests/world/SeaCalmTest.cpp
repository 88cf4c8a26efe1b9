// The drawn sea follows the reduced-motion option from one frame to the next: its wavelets drop
// to their calm share while it is on and come back when it goes off, on every water it was given.
#include <gtest/gtest.h>

#include <memory>

#include "data/PlayOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "world/SeaCalm.h"

namespace brine {
namespace {

bc::MeshRenderer* water(const char* name) {
  auto* r = bc::GameObject::create(name)->addComponent<bc::MeshRenderer>();
  r->setMaterial(std::make_shared<bc::Material>(bc::Shaders::Water));
  return r;
}

TEST(SeaCalm, TheWaveletsFollowReducedMotionAtOnce) {
  bc::Log::setEcho(false);
  bc::Engine engine;
  PlayOptions::store(PlayOption::ReducedMotion, false);
  bc::MeshRenderer* block = water("Sea");
  bc::MeshRenderer* ring = water("Horizon");
  auto* calm = block->gameObject().addComponent<SeaCalm>();
  calm->waters = {block, ring};
  const bool steps[] = {false, true, true, false};
  for (bool reduced : steps) {
    PlayOptions::store(PlayOption::ReducedMotion, reduced);
    engine.tick(0.02f);
    const float expected = reduced ? SeaCalm::kCalmWavelets : 1.0f;
    EXPECT_FLOAT_EQ(block->sharedMaterial()->getFloat("_Wavelets", -1.0f), expected) << "reduced " << reduced;
    EXPECT_FLOAT_EQ(ring->sharedMaterial()->getFloat("_Wavelets", -1.0f), expected) << "reduced " << reduced;
  }
  PlayOptions::store(PlayOption::ReducedMotion, false);
}

}  // namespace
}  // namespace brine
