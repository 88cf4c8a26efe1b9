// The black box after a torn line: the line-break panel's "What happened?" opens the plot of the
// fight's last seconds with advice that fits how the line was lost.
#include <gtest/gtest.h>

#include "play/FightReplayPanel.h"
#include "play/PlayRunner.h"
#include "platform/render/Texture.h"

namespace brine::playtest {
namespace {

const bc::GameObject* named(const std::string& name) {
  const bc::GameObject* found = nullptr;
  bc::Engine::current()->forEachObject([&](bc::GameObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

TEST(FightReplay, ATornLineExplainsItself) {
  PlayRunner r(4,
               "waitfor You are in Gameplay 10\n"
               "click throwButton\n"
               "waitfor Start Scene Change 30\n"
               "wait 0.2\n"
               "hold slider 0\n"
               "wait 3\n"
               "release slider\n"
               "click WhatHappened\n"
               "wait 0.2\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() != nullptr; }, 10));
  r.play()->ropetornpredefinedTime = 0.3f;  // tear soon, to keep the test short
  ASSERT_TRUE(r.until([&] { return r.play()->fishingDone; }, 30));
  const FightTrace& trace = r.play()->fightTrace;
  EXPECT_TRUE(trace.torn());
  EXPECT_GT(trace.size(), 10u);

  ASSERT_TRUE(r.until([&] { return named("fightReplayPanel") && named("fightReplayPanel")->activeInHierarchy(); }, 10));
  const bc::GameObject* panel = named("fightReplayPanel");
  const auto* replay = panel->getComponent<FightReplayPanel>();
  ASSERT_NE(replay, nullptr);
  ASSERT_TRUE(replay->plot && replay->plot->sprite);
  EXPECT_EQ(replay->plot->sprite->width(), 880);
  // With the reel held at the bottom the marker sat under the band, or never moved at all.
  const std::string advice = replay->advice->text;
  EXPECT_TRUE(advice.find("below the band") != std::string::npos || advice.find("hardly moved") != std::string::npos) << advice;
}

}  // namespace
}  // namespace brine::playtest
