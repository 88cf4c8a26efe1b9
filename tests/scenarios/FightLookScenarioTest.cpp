// The wait for the bite in the whole game: nibbles play the "Nibble" effect through the audio
// controller's effect list, and while the game has no such clip that is one log line and no
// sound, never an error or a stop.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/sounds/SoundSynth.h"
#include "play/FightLook.h"
#include "play/PlayRunner.h"

namespace brine::playtest {
namespace {

TEST(FightLookScenario, NibblesBeforeTheBitePlayTheirEffectOrSaySoOnce) {
  PlayRunner r(3,
               "waitfor You are in Gameplay 10\n"
               "click throwButton\n"
               "waitfor Start Scene Change 30\n"
               "wait 1\n"
               "quit\n");
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.untilLogged("Start Scene Change", 40));
  const FightLook* look = nullptr;
  if (bc::GameObject* o = r.engine().findObject("FightLooks")) look = o->getComponent<FightLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_GE(look->nibbles(), 2);
  const auto names = effectSoundNames();
  const bool hasClip = std::find(names.begin(), names.end(), "Nibble") != names.end();
  int missing = 0;
  for (const auto& [line, time] : r.stamped) missing += line.find("no effect named Nibble") != std::string::npos;
  EXPECT_EQ(missing, hasClip ? 0 : 1);
}

}  // namespace
}  // namespace brine::playtest
