/*
 * Checks how LevelController keeps the points, hands out level objectives and stays a single
 * instance across scene loads. The first test runs the game twice over one data folder to stand
 * for two processes; the others start it inside a ShellWorld. Values the controller should pick up
 * at start, such as stored points or the screen density, are set before startGame. After that the
 * tests work through LevelController::instance.
 */
#include <gtest/gtest.h>

#include "GameRun.h"
#include "ShellWorld.h"
#include "data/Utility.h"
#include "shell/GameServices.h"

namespace brine {
namespace {

using testing::ShellWorld;

TEST(LevelController, PointsAreStoredAtOnceAndReadByTheNextProcess) {
  clearServiceOverrides();
  const testing::TempFolder folder("points");
  const std::string& dataDir = folder.path();
  {
    // The inner scope ends the first run before the second opens the same folder, so the points
    // can reach it only through what was stored there.
    testing::GameRun first(dataDir);
    ASSERT_EQ(first.play("", 5), 0);
    ASSERT_TRUE(LevelController::instance);
    EXPECT_EQ(LevelController::instance->Points(), 0);
    LevelController::instance->setPoints(1250);
    // Read before close(), which shows that setPoints itself writes the value and does not leave
    // it to the shutdown.
    EXPECT_EQ(bc::Prefs::getInt(Utility::POINTS, 0), 1250);
    first.close();
  }
  testing::GameRun second(dataDir);
  ASSERT_EQ(second.play("", 5), 0);
  ASSERT_TRUE(LevelController::instance);
  EXPECT_EQ(LevelController::instance->Points(), 1250);
}

TEST(LevelController, EachLevelPickIsAFreshCopyOfTheTableEntry) {
  ShellWorld world;
  world.startGame(false);
  LevelController& controller = *LevelController::instance;
  ASSERT_EQ(controller.allLevelObjective.size(), 21u);
  // Held by value, so a change to the table cannot change the expectation with it. Levels count
  // from 1 and the table from 0: level 3 is entry 2.
  const LevelObjective tableEntry = controller.allLevelObjective[2];

  controller.LevelButtonClicked(3);
  LevelObjective first = controller.currentlevelObjective;
  ASSERT_FALSE(first.allTask.empty());
  // Spoils the current objective on purpose. If the pick shared data with the table, the second
  // click would bring back the raised fish count or the one second of time.
  controller.currentlevelObjective.allTask[0].collectedFish += 1;
  controller.currentlevelObjective.totaltime = 1.0f;
  controller.LevelButtonClicked(3);

  EXPECT_EQ(controller.currentlevelObjective, tableEntry);
  EXPECT_EQ(controller.allLevelObjective[2], tableEntry);
  EXPECT_EQ(first, tableEntry);

  // 21 is the last level of the table; 22 and 0 lie just past either end, which gives the two log
  // lines expected below.
  controller.LevelButtonClicked(21);
  EXPECT_EQ(controller.currentlevelObjective.levelnumber, 21);
  // Outside the table: logged, the current level stays.
  controller.LevelButtonClicked(22);
  controller.LevelButtonClicked(0);
  EXPECT_EQ(controller.currentlevelObjective.levelnumber, 21);
  EXPECT_EQ(world.logCount("LevelButtonClicked: there is no level"), 2);
}

TEST(LevelController, CarriesTheTableAndTheStoredPoints) {
  ShellWorld world;
  bc::Prefs::setInt(Utility::POINTS, 640);
  world.startGame(false);
  const LevelController& controller = *LevelController::instance;
  EXPECT_EQ(controller.Points(), 640);
  EXPECT_EQ(controller.allLevelObjective, gameTable().levels);
  EXPECT_EQ(controller.priceRod, gameTable().rodPrices);
  EXPECT_EQ(controller.priceBiat, gameTable().baitPrices);
  EXPECT_EQ(controller.tutorialTextList, gameTable().tutorialTexts);
  EXPECT_EQ(controller.startCoinAmount, 400);
  EXPECT_FLOAT_EQ(controller.decreaseDifficulty, 0.5f);
}

// Whole densities are printed without a decimal part and 163.5 keeps its fraction.
TEST(LevelController, LogsTheScreenDensityAsTheDeviceReportsIt) {
  const struct {
    float dpi;
    const char* line;
  } cases[] = {{96.0f, "96screenddpi"}, {163.5f, "163.5screenddpi"}, {440.0f, "440screenddpi"}};
  for (const auto& c : cases) {
    ShellWorld world;
    world.engine.screen().dpi = c.dpi;
    world.startGame(false);
    EXPECT_EQ(world.logCount(c.line), 1) << c.line;
  }
}

TEST(LevelController, ASecondCopyRemovesItselfAndLeavesTheFirstAsItWas) {
  ShellWorld world;
  world.startGame(false);
  // The reference is kept so that the check for the same object below compares against the
  // original and not against whatever instance holds by then.
  bc::Ref<LevelController> first = LevelController::instance;
  // Two marks that tell the original from a newly built controller, so a swap would show even if
  // the count of components stayed at one.
  first->counterRopeTorn = 2;
  first->LevelButtonClicked(4);
  // Entering the splash again builds every singleton a second time.
  world.engine.loadScene("Splash");
  world.frames(2);
  EXPECT_TRUE(first);
  EXPECT_EQ(LevelController::instance, first);
  EXPECT_EQ(first->counterRopeTorn, 2);
  EXPECT_EQ(first->currentlevelObjective.levelnumber, 4);
  EXPECT_EQ(world.countComponents<LevelController>(), 1);
  // The copy logged its density before it went.
  EXPECT_EQ(world.logCount("screenddpi"), 2);
}

}  // namespace
}  // namespace brine
