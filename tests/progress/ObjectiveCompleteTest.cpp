// The task-complete panel: it counts the landed fish, shows the tasks and the time left, and on
// Continue either fishes on or settles the level.
#include <gtest/gtest.h>

#include <string>

#include "TempStore.h"
#include "scenes/GamePlayScene.h"
#include "data/Utility.h"
#include "play/PlayWorld.h"
#include "platform/core/Prefs.h"
#include "progress/ObjectiveComplete.h"

namespace brine::playtest {
namespace {

// Loads the real play scene and takes the task-complete panel from it while still inactive. A test
// may call show(), which counts one landing at once without a frame, or set the catch itself and
// call Continue() directly.
struct Panel {
  PlayWorld world{true};
  ObjectiveComplete* panel = nullptr;

  // The real play scene for `level`, its task-complete panel not yet shown.
  explicit Panel(int level) {
    world.engine.registerScene("GamePlay", buildGamePlayScene);
    world.engine.registerScene("LevelWin", [](bc::Scene&) { bc::GameObject::create("Result"); });
    world.controller->LevelButtonClicked(level);
    world.engine.loadScene("GamePlay");
    world.frames(1);
    panel = GamePlay::instance->objectivepanel->getComponent<ObjectiveComplete>();
  }
  // A reference to the live objective, not a copy: what a test writes here is what the panel
  // reads.
  LevelObjective& level() { return world.controller->currentlevelObjective; }
  void show() { GamePlay::instance->objectivepanel->setActive(true); }
};

TEST(ObjectiveComplete, CountsTheCatchOnceAndShowsTasksFishAndTime) {
  struct Row {
    float left;
    const char* label;
  };
  // The label drops the fraction of a second: 95.7 s is one minute and 35.7 s and reads 01:35, and
  // 0.4 s reads 00:00.
  for (const Row& row : {Row{95.7f, "01:35 min"}, Row{5.0f, "00:05 min"}, Row{0.4f, "00:00 min"}}) {
    Panel p(4);
    p.level().totaltime = row.left;
    // The task being fished when the panel opens; the landing must be credited to this one alone.
    const int served = GamePlay::instance->taskno;
    p.show();
    EXPECT_EQ(p.panel->timetext->text, row.label);
    for (int i = 0; i < 2; ++i) {
      const ObjectiveTask& task = p.level().allTask[static_cast<std::size_t>(i)];
      EXPECT_EQ(task.collectedFish, i == served ? 1 : 0);
      // In an entry, the first child holds the landed count at position 0 and the wanted count at
      // position 2. The second child is active only for the task that was just served.
      bc::GameObject* entry = p.panel->fishListObjective[static_cast<std::size_t>(i)].get();
      EXPECT_TRUE(entry->activeSelf());
      EXPECT_EQ(entry->child(0)->child(0)->getComponent<bc::Text>()->text, std::to_string(task.collectedFish));
      EXPECT_EQ(entry->child(0)->child(2)->getComponent<bc::Text>()->text, std::to_string(task.totalFish));
      EXPECT_EQ(entry->child(1)->activeSelf(), i == served);
    }
    EXPECT_FALSE(p.panel->fishListObjective[2]->activeSelf());  // level 4 has two tasks
    const ObjectiveTask& task = p.level().allTask[static_cast<std::size_t>(served)];
    EXPECT_EQ(p.panel->objectiveTtitle->text, std::string(enumName(task.fishtype)));
    EXPECT_NE(p.panel->fishcaught->getComponent<bc::Image>()->sprite, nullptr);
    EXPECT_TRUE(bc::Log::contains("set active particle Sysytem"));
  }
}

TEST(ObjectiveComplete, TheCardSaysWhetherTheTaskIsDone) {
  // Level 4's crappie task wants two fish (its sunfish is settled here, so the crappie is fished):
  // the first landing is a catch, the second completes the task.
  for (int already : {0, 1}) {
    Panel p(4);
    p.level().allTask[0].collectedFish = already;
    p.level().allTask[1].collectedFish = p.level().allTask[1].totalFish;
    // Set after the scene has loaded, and before the panel shows, so that the landing goes to task
    // 0 whichever one the scene had chosen.
    GamePlay::instance->taskno = 0;
    p.show();
    EXPECT_EQ(p.panel->cardTitle->text, already == 0 ? "FISH CAUGHT!" : "TASK COMPLETE!") << already;
  }
}

TEST(ObjectiveComplete, ContinueSettlesAFinishedLevel) {
  struct Row {
    const char* name;
    float allowance, left;
    bool nextUnlockedBefore;
    int coins, points;
  };
  // Coins are 150 plus the whole part of 100 times the time left over the allowance: 60 of 120
  // gives 200, 0.4 of 90 adds nothing, 89.99 of 90 gives 249. The share is not capped at 100, so
  // 60 of 45 gives 283. Points are 50 for these five fish, and 1000 more when the next level was
  // still locked.
  const Row rows[] = {
      {"half the time left, first clear", 120.0f, 60.0f, false, 200, 1050},
      {"half the time left, cleared before", 120.0f, 60.0f, true, 200, 50},
      {"0.4 s of 90 left", 90.0f, 0.4f, true, 150, 50},
      {"89.99 s of 90 left", 90.0f, 89.99f, true, 249, 50},
      {"a bought minute beyond the allowance", 45.0f, 60.0f, true, 283, 50},
  };
  for (const Row& row : rows) {
    Panel p(4);
    // Index 3 is level 4. The allowance belongs to the table, while the time left is set on the
    // current objective below.
    p.world.controller->allLevelObjective[3].totaltime = row.allowance;
    // Points and coins start above zero to show that the award is added to them and does not
    // replace them.
    p.world.controller->setPoints(500);
    bc::Prefs::setInt(Utility::COIN, 30);
    if (row.nextUnlockedBefore) bc::Prefs::setInt(Utility::levelKey(5), 1);
    // Tasks of 3 and 2 fish, every fish landed.
    p.level().allTask[0].totalFish = 3;
    p.level().allTask[1].totalFish = 2;
    for (auto& task : p.level().allTask) task.collectedFish = task.totalFish;
    p.level().totaltime = row.left;
    // Called without show(), which would land one more fish than the tasks want.
    p.panel->Continue();
    EXPECT_TRUE(p.panel->levelcomplete) << row.name;
    EXPECT_EQ(p.level().levelstatus, "Task Complete") << row.name;
    EXPECT_EQ(p.world.controller->pointsEarned, row.points) << row.name;
    EXPECT_EQ(p.world.controller->Points(), 500 + row.points) << row.name;
    EXPECT_EQ(bc::Prefs::getInt(Utility::POINTS), 500 + row.points) << row.name;
    EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(5)), 1) << row.name;
    EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 30 + row.coins) << row.name;
    p.world.frames(1);
    EXPECT_EQ(p.world.engine.activeScene()->name(), "LevelWin") << row.name;
  }
}

TEST(ObjectiveComplete, ALandingsJournalEntriesAreOneCommit) {
  Panel p(4);
  // Made after the panel, whose world sets the preferences backend to null; the other way round,
  // the writes would not reach this file. The same order holds in the tests below.
  TempStore file;
  const std::uint64_t before = file.commits();
  p.show();
  // The landed count and the last entry must go out together: two separate writes would raise the
  // commit count by 2.
  EXPECT_EQ(file.commits(), before + 1);
  const FishType kind = p.level().allTask[static_cast<std::size_t>(GamePlay::instance->taskno)].fishtype;
  // Journal keys are a prefix followed by the fish's resource number.
  const std::string n = std::to_string(resourceNumber(kind));
  auto saved = file.reopened();
  EXPECT_EQ(saved->getInt(std::string(Utility::JOURNAL_LANDED) + n), 1);
  EXPECT_TRUE(saved->hasKey(std::string(Utility::JOURNAL_LAST) + n));
}

TEST(ObjectiveComplete, TheWinIsOneCommitMadeBeforeTheResultScreen) {
  Panel p(4);
  TempStore file;
  bc::Prefs::setInt(Utility::COIN, 30);
  bc::Prefs::setInt(Utility::LAST_UNLOCKED_LEVEL, 3);
  // The controller holds 100 while the file is about to hold 500. The award has to build on the
  // stored 500, or the points written by the other copy would be lost.
  p.world.controller->setPoints(100);
  // The stored total moved on since the controller read it (another copy of the game).
  file.reopened()->setInt(std::string(Utility::POINTS), 500);
  for (auto& task : p.level().allTask) task.collectedFish = task.totalFish;
  // Read after all the setup writes, so that only the commit made by Continue is counted.
  const std::uint64_t before = file.commits();
  p.panel->Continue();
  // No frame has run since Continue, so the whole win was stored inside that call.
  EXPECT_EQ(file.commits(), before + 1);
  // Everything is in the file before the fade, let alone the result screen.
  auto saved = file.reopened();
  const int32_t points = p.world.controller->pointsEarned;
  EXPECT_GT(points, 0);
  EXPECT_EQ(saved->getInt(std::string(Utility::POINTS)), 500 + points);
  EXPECT_EQ(p.world.controller->Points(), 500 + points);
  EXPECT_EQ(saved->getInt(Utility::levelKey(5)), 1);
  EXPECT_GT(saved->getInt(std::string(Utility::COIN)), 30);
  // Clearing level 4 raises the highest finished level from 3 to 4, while the unlock key checked
  // above belongs to level 5.
  EXPECT_EQ(saved->getInt(std::string(Utility::LAST_UNLOCKED_LEVEL)), 4);
}

TEST(ObjectiveComplete, AWinThatCannotBeSavedWholeLeavesNoneOfItInTheFile) {
  Panel p(4);
  TempStore file;
  bc::Prefs::setInt(Utility::POINTS, 500);
  p.world.controller->setPoints(500);
  // Refused only once the starting 500 is in the file. One key that cannot be written must hold
  // back the points and the unlock too, although nothing blocks those two by themselves.
  file.refuseWritesOf(std::string(Utility::LAST_UNLOCKED_LEVEL));
  for (auto& task : p.level().allTask) task.collectedFish = task.totalFish;
  p.panel->Continue();
  // Points without the unlock would be paid again on a replay.
  auto saved = file.reopened();
  EXPECT_EQ(saved->getInt(std::string(Utility::POINTS)), 500);
  EXPECT_FALSE(saved->hasKey(Utility::levelKey(5)));
}

TEST(ObjectiveComplete, ContinueWithATaskStillOpenFishesOnAndAwardsNothing) {
  Panel p(4);
  p.level().allTask[0].collectedFish = p.level().allTask[0].totalFish;
  // One fish short on the second task is enough to keep the level open, even with the first task
  // complete.
  p.level().allTask[1].collectedFish = p.level().allTask[1].totalFish - 1;
  bc::Prefs::setInt(Utility::COIN, 30);
  p.panel->Continue();
  EXPECT_FALSE(p.panel->levelcomplete);
  // An empty status means the level has not been settled, so coins, points and the next level's
  // unlock must all stay as they were.
  EXPECT_TRUE(p.level().levelstatus.empty());
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN), 30);
  EXPECT_EQ(bc::Prefs::getInt(Utility::levelKey(5)), 0);
  EXPECT_EQ(p.world.controller->Points(), 0);
  // Gives a scene change the frame it needs, so a wrong move to the result screen would show here.
  p.world.frames(1);
  EXPECT_EQ(p.world.engine.activeScene()->name(), "GamePlay");
}

}  // namespace
}  // namespace brine::playtest
