// Reduced motion changes what the eye sees, never the fight: the same level played with it on
// and off leaves the same log and the same state (the option's own key aside), and at a landing
// the cameras hold the fight's view until the landing view cuts in instead of turning to the
// fish through the slow motion, also when the option is switched on part-way through the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GameRun.h"
#include "LevelThreeCatch.h"
#include "data/PlayOptions.h"
#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"

namespace brine::playtest {
namespace {

using testing::kLevelThreeCatch;

struct Played {
  int exitCode = -1;
  std::uint64_t hash = 0;
  std::vector<std::string> log;
};

// Level 3 caught from start to the task-complete card. The option's key is taken out of the
// store before the state is hashed: it is the one thing that is meant to differ.
Played playLevelThree(bool reducedMotion) {
  testing::GameRun run({}, "motion");
  run.options.startLevel = 3;
  if (reducedMotion) bc::KeyValueStore::open(run.options.dataDir)->setInt(Utility::REDUCED_MOTION, 1);
  bc::Log::clear();
  Played p;
  p.exitCode = run.play(kLevelThreeCatch);
  if (bc::KeyValueStore* store = run.runtime ? run.runtime->store() : nullptr) {
    EXPECT_EQ(store->getInt(Utility::REDUCED_MOTION, 0), reducedMotion ? 1 : 0);
    std::vector<bc::KeyValueStore::Entry> rest = store->entries();
    std::erase_if(rest, [](const auto& entry) { return entry.first == Utility::REDUCED_MOTION; });
    std::string error;
    EXPECT_TRUE(store->replaceAll(rest, error)) << error;
    p.hash = run.runtime->stateHash();
  }
  const std::string& dir = run.options.dataDir;
  for (std::string line : bc::Log::lines()) {
    for (auto at = line.find(dir); at != std::string::npos; at = line.find(dir)) line.replace(at, dir.size(), "DATA");
    p.log.push_back(line);
  }
  run.close();
  PlayOptions::reload();  // the next test starts from its own store
  return p;
}

TEST(ReducedMotion, TheFightPlaysTheSameWithItOnOrOff) {
  const Played off = playLevelThree(false);
  const Played on = playLevelThree(true);
  ASSERT_EQ(off.exitCode, 0);
  ASSERT_EQ(on.exitCode, 0);
  EXPECT_NE(std::find(off.log.begin(), off.log.end(), "set active particle Sysytem"), off.log.end());
  EXPECT_EQ(off.log, on.log);
  EXPECT_EQ(off.hash, on.hash);
}

struct LandingCase {
  const char* name;
  bool onFromTheStart;
  bool switchedOnMidFight;
  bool camerasHoldStill;
};

class LandingCameras : public ::testing::TestWithParam<LandingCase> {};

bool sameTurn(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

// How many frames between the fish being caught and the end of the landing the main camera
// looked neither the fight's way nor the landing view's.
TEST_P(LandingCameras, TurnToTheFishUnlessMotionIsReduced) {
  const LandingCase& c = GetParam();
  PlayRunner r(1,
               "waitfor You are in Gameplay 10\n"
               "autoreel on\n"
               "click throwButton\n"
               "waitfor set active particle Sysytem 240\n"
               "wait 0.5\n",
               [&](bc::KeyValueStore& store) { store.setInt(Utility::REDUCED_MOTION, c.onFromTheStart ? 1 : 0); });
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->fishfound; }, 60));
  if (c.switchedOnMidFight) {
    r.seconds(1.0);
    ASSERT_FALSE(r.play()->bfishCaught);
    PlayOptions::store(PlayOption::ReducedMotion, true);
  }
  ASSERT_TRUE(r.until([&] { return r.play()->bfishCaught; }, 60));
  const bc::Camera* eye = bc::Camera::main();
  ASSERT_NE(eye, nullptr);
  const glm::quat fightView = eye->transform().rotation();
  std::vector<glm::quat> seen;
  while (!r.play()->fishingDone && !::testing::Test::HasFatalFailure()) {
    r.tick();
    seen.push_back(eye->transform().rotation());
  }
  const glm::quat landingView = eye->transform().rotation();
  ASSERT_FALSE(sameTurn(fightView, landingView));
  const auto elsewhere = std::count_if(seen.begin(), seen.end(), [&](const glm::quat& q) {
    return !sameTurn(q, fightView) && !sameTurn(q, landingView);
  });
  if (c.camerasHoldStill)
    EXPECT_EQ(elsewhere, 0) << "the fight's view, then the cut to the landing view";
  else
    EXPECT_GT(elsewhere, 0) << "of " << seen.size() << " landing frames";
  PlayOptions::store(PlayOption::ReducedMotion, false);
  r.run.close();
}

INSTANTIATE_TEST_SUITE_P(Options, LandingCameras,
                         ::testing::Values(LandingCase{"Off", false, false, false}, LandingCase{"On", true, false, true},
                                           LandingCase{"SwitchedOnMidFight", false, true, true}),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace brine::playtest
