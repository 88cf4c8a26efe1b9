// Level selection over the real scene: locks, time labels, the strip scrolled to progress, and
// picking levels.
#include "ProgressWorld.h"
#include "content/scenes/LevelSelectionScene.h"
#include "platform/core/Animator.h"
#include "progress/Level.h"
#include "progress/LevelSelection.h"

namespace brine::progresstest {
namespace {

bc::Animator* animatorOf(ProgressWorld& world, int level) {
  bc::GameObject* button = world.findAny(std::to_string(level));
  return button ? button->getComponent<bc::Animator>() : nullptr;
}
void press(ProgressWorld& world, int level) { world.findAny(std::to_string(level))->getComponent<bc::Button>()->click(); }

TEST(LevelSelectionScreen, FreshInstallOnlyLevelOneOpen) {
  ProgressWorld world;
  bc::Prefs::setInt(Utility::levelKey(1), 1);
  world.controller->counterRopeTorn = 2;
  world.open("LevelSelection", buildLevelSelectionScene);
  world.frames(1);
  LevelSelection* screen = LevelSelection::instance.get();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->levelbuttons.size(), 20u);
  for (int n = 1; n <= 20; ++n) {
    bc::GameObject* button = screen->levelbuttons[static_cast<std::size_t>(n - 1)].get();
    ASSERT_EQ(button->name(), std::to_string(n));
    Level* level = button->getComponent<Level>();
    EXPECT_EQ(level->isUnlocked, n == 1) << "level " << n;
    EXPECT_EQ(shown(level->lockObj.front().get()), n != 1) << "level " << n;
  }
  EXPECT_EQ(screen->score->text, "0");
  EXPECT_EQ(world.controller->counterRopeTorn, 0);
  EXPECT_FALSE(shown(screen->continueButton.get()));
  EXPECT_FLOAT_EQ(screen->viewportParent->normalizedPosition().x, 0.0f);
  // Allowances of 30 s per level number: 45, 150 and 600 s read as the buttons show them.
  world.controller->allLevelObjective[0].totaltime = 45.0f;
  world.open("LevelSelection", buildLevelSelectionScene);
  world.frames(1);
  EXPECT_EQ(world.findAny("1")->getComponent<Level>()->levelText->text, "00:45MIN ");
  EXPECT_EQ(world.findAny("5")->getComponent<Level>()->levelText->text, "02:30MIN ");
  EXPECT_EQ(world.findAny("20")->getComponent<Level>()->levelText->text, "10:00MIN ");
}

TEST(LevelSelectionScreen, StripScrolledToProgress) {
  const std::pair<int, float> rows[] = {{0, 0.0f}, {10, 0.5f}, {20, 1.0f}};
  for (auto [finished, expected] : rows) {
    ProgressWorld world;
    ProgressWorld::setFinished(finished);
    world.open("LevelSelection", buildLevelSelectionScene);
    world.frames(1);
    EXPECT_NEAR(LevelSelection::instance->viewportParent->normalizedPosition().x, expected, 1e-4f) << "stored " << finished;
  }
}

TEST(LevelSelectionScreen, PickAndRepick) {
  ProgressWorld world;
  for (int n = 1; n <= 5; ++n) bc::Prefs::setInt(Utility::levelKey(n), 1);
  world.controller->setPoints(1250);
  world.open("LevelSelection", buildLevelSelectionScene);
  world.frames(1);
  LevelSelection* screen = LevelSelection::instance.get();
  EXPECT_EQ(screen->score->text, "1250");

  // A locked button: no animation, Continue stays hidden.
  press(world, 9);
  EXPECT_TRUE(animatorOf(world, 9)->history().empty());
  EXPECT_FALSE(shown(screen->continueButton.get()));

  press(world, 3);
  EXPECT_TRUE(animatorOf(world, 3)->fired("Clicked"));
  EXPECT_FALSE(animatorOf(world, 3)->fired("reverse"));
  EXPECT_TRUE(animatorOf(world, 5)->fired("reverse"));
  EXPECT_EQ(screen->levelNo, 3);
  EXPECT_TRUE(shown(screen->continueButton.get()));

  for (int n = 1; n <= 20; ++n) animatorOf(world, n)->clearHistory();
  press(world, 5);
  EXPECT_TRUE(animatorOf(world, 3)->fired("reverse"));
  EXPECT_TRUE(animatorOf(world, 5)->fired("Clicked"));
  EXPECT_FALSE(animatorOf(world, 5)->fired("reverse"));
  EXPECT_EQ(screen->levelNo, 5);
  world.frames(30);  // the pick animation plays out

  screen->continueButton->getComponent<bc::Button>()->click();
  EXPECT_EQ(world.controller->currentlevelObjective.levelnumber, 5);
  EXPECT_EQ(world.controller->currentlevelObjective, world.controller->allLevelObjective[4]);
}

}  // namespace
}  // namespace brine::progresstest
