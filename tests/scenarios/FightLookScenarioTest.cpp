// The wait for the bite in the whole game: nibbles come before the bite and play the game's
// "Nibble" clip on the one-shot effects' source, with no complaint about the clip.
#include <gtest/gtest.h>

#include "play/FightLook.h"
#include "play/PlayRunner.h"
#include "shell/AudioController.h"

namespace brine::playtest {
namespace {

TEST(FightLookScenario, NibblesBeforeTheBitePlayTheNibbleClip) {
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
  for (const auto& [line, time] : r.stamped) EXPECT_EQ(line.find("Nibble"), std::string::npos) << line;
  const AudioController* audio = AudioController::instance.get();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->otherFx && audio->otherFx->clip);
  EXPECT_EQ(audio->otherFx->clip->name(), "Nibble");  // the last one-shot before the bite
}

}  // namespace
}  // namespace brine::playtest
