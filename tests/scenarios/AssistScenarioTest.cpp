// The relaxed fight over a whole level: level 5 won with it on is marked on the result screen and
// in the store, and a level won without it is not.
#include <gtest/gtest.h>

#include <string>

#include "data/SaveCode.h"
#include "data/Utility.h"
#include "play/PlayRunner.h"
#include "platform/core/Prefs.h"

namespace brine::playtest {
namespace {

// One fish: cast with the reel held on the indicator, land it and go on.
std::string fishes(int count) {
  std::string script;
  for (int i = 0; i < count; ++i)
    script +=
        "waitfor You are in Gameplay 20\n"
        "autoreel on\n"
        "click throwButton\n"
        "waitfor set active particle Sysytem 240\n"
        "wait 1\n"
        "click objectivepanel/Continue\n";
  return script + "waitfor Scene loaded: LevelWin 20\nwait 2\n";
}

const bc::GameObject* findObject(const std::string& name) {
  const bc::GameObject* found = nullptr;
  bc::Engine::current()->forEachObject([&](bc::GameObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

TEST(Assist, LevelFiveWonWithTheRelaxedFightIsMarked) {
  PlayRunner r(5, fishes(3), [](bc::KeyValueStore& store) { store.setInt(Utility::ASSIST_RELAXED_FIGHT, 1); });
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.untilLogged("Scene loaded: LevelWin", 600));
  r.seconds(1.0);
  EXPECT_TRUE(bc::Log::contains("Level 5 won assisted"));
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelAssistedKey(5), -1), 1);
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(6)), 1);  // the win counts as any other
  const bc::GameObject* mark = findObject("AssistedMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeInHierarchy());
  // Every key the run stored, the options and the mark among them, can travel in a save code.
  for (const auto& [key, value] : r.run.runtime->store()->entries())
    EXPECT_EQ(saveEntryProblem(key, value), "") << key;
  r.run.close();
}

TEST(Assist, ALevelWonWithoutItIsNotMarked) {
  PlayRunner r(1, fishes(1));
  ASSERT_TRUE(r.started);
  ASSERT_TRUE(r.untilLogged("Scene loaded: LevelWin", 300));
  r.seconds(1.0);
  EXPECT_FALSE(bc::Log::contains("won assisted"));
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelAssistedKey(1), -1), 0);
  const bc::GameObject* mark = findObject("AssistedMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->activeInHierarchy());
  r.run.close();
}

}  // namespace
}  // namespace brine::playtest
