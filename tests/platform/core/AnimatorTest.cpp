/*
 * Drives an Animator with fixed engine ticks: setting a trigger starts the clip of that name,
 * which moves a child object and fires a timed event. A trigger without a clip stays set until it
 * is reset, yet fired() remembers both.
 */
#include <gtest/gtest.h>

#include "platform/core/Animator.h"
#include "platform/core/Engine.h"

namespace bc {
namespace {

TEST(Animator, TriggersPlayClipsAndAreRemembered) {
  Engine engine;
  GameObject* o = GameObject::create("Rod");
  GameObject* tip = GameObject::create("Tip", o);
  auto* anim = o->addComponent<Animator>();
  AnimClip clip;
  clip.tracks.push_back({"Tip", AnimProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}}, false});
  clip.tracks.push_back({"", AnimProperty::Active, {{0.0f, {1, 0, 0}}}, false});
  int events = 0;
  clip.events.push_back({0.5f, [&] { ++events; }});
  anim->addClip("Throw", clip);
  engine.tick(0.0f);

  anim->setTrigger("Throw");
  anim->setTrigger("NoClip");
  EXPECT_TRUE(anim->isTriggerSet("NoClip"));
  EXPECT_FALSE(anim->isTriggerSet("Throw"));  // consumed by its clip
  anim->resetTrigger("NoClip");
  EXPECT_FALSE(anim->isTriggerSet("NoClip"));
  // 25 ticks of 0.02 s make 0.5 s, halfway from 0 to 2 and just where the event sits.
  for (int i = 0; i < 25; ++i) engine.tick(0.02f);
  EXPECT_NEAR(tip->transform().localPosition().y, 1.0f, 1e-3f);
  EXPECT_EQ(events, 1);
  for (int i = 0; i < 40; ++i) engine.tick(0.02f);
  EXPECT_FLOAT_EQ(tip->transform().localPosition().y, 2.0f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(anim->fired("Throw"));
  EXPECT_TRUE(anim->fired("NoClip"));
  EXPECT_FALSE(anim->fired("Other"));

  // Disabled: the clip holds still.
  anim->setTrigger("Throw");
  anim->setEnabled(false);
  for (int i = 0; i < 10; ++i) engine.tick(0.02f);
  // The new trigger put the tip back at its first key. Had the clip run on for 0.2 s, y would be
  // 0.4.
  EXPECT_FLOAT_EQ(tip->transform().localPosition().y, 0.0f);
}

}  // namespace
}  // namespace bc
