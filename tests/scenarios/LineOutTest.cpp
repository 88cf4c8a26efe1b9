// "LINE OUT" during a won fight: it falls from the length at the bite toward nothing as the good
// time adds up, instead of following the fish's wandering.
#include <gtest/gtest.h>

#include <string>

#include "play/PlayRunner.h"

namespace brine::playtest {
namespace {

int lineOut(const GamePlay& play) { return std::stoi(play.distance->text); }

TEST(LineOut, FallsAsTheFightIsWon) {
  PlayRunner r(3,
               "waitfor You are in Gameplay 10\n"
               "autoreel on\n"
               "click throwButton\n"
               "waitfor set active particle Sysytem 240\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->fishfound; }, 60));
  r.seconds(0.5);
  const int early = lineOut(*r.play());
  EXPECT_EQ(r.play()->distance->text, std::to_string(early) + " m");
  ASSERT_TRUE(r.until([&] { return r.play()->timer >= 5.0f; }, 60));
  const int half = lineOut(*r.play());
  ASSERT_TRUE(r.until([&] { return r.play()->timer >= 9.0f; }, 60));
  const int nearlyIn = lineOut(*r.play());
  EXPECT_GT(early, half);
  EXPECT_GT(half, nearlyIn);
  EXPECT_LE(nearlyIn, early / 5);
}

}  // namespace
}  // namespace brine::playtest
