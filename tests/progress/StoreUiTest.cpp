// The store over the real scene: price labels, the rod locks, the way back to each place that
// opened it, and the video entry.
#include <memory>

#include "ProgressWorld.h"
#include "scenes/ObjectiveScene.h"
#include "scenes/ShopScene.h"
#include "platform/services/FakeReachability.h"
#include "platform/services/FakeRewardedVideoClient.h"
#include "progress/BuyObjectiveTool.h"
#include "progress/ShopItem.h"
#include "progress/StoreUi.h"
#include "shell/AdMob.h"
#include "shell/SceneManagement.h"

namespace brine::progresstest {
namespace {

// Checks the shop through StoreUi's tiles, the stored coins and the scene that is active
// afterwards. Tile parts are reached by child index: 3 is the price label, 4 the buy button and 5
// the marker shown once a rod is owned, so reordering a tile's children breaks these tests. Tests
// about leaving the shop or watching videos first create a Loader, which registers the scenes and
// puts a SceneManagement where scene changes do not remove it. Prices, coins and progress are set
// before the shop is loaded.
bc::GameObject* buyButtonOf(bc::GameObject* tile) { return tile->child(4); }
// Needs three signs together: the buy button's first child hidden, its second shown and the button
// not interactable. A false result therefore means that at least one of them is missing.
bool tileLocked(bc::GameObject* tile) {
  bc::GameObject* buy = buyButtonOf(tile);
  return !shown(buy->child(0)) && shown(buy->child(1)) && !buy->getComponent<bc::Button>()->interactable;
}

TEST(StoreScreen, PricesAndFreeLabels) {
  ProgressWorld world;
  world.controller->priceRod[1] = 0;
  world.controller->priceRod[2] = 275;
  world.controller->currentlevelObjective = level(2, FishingRod::FISHING_ROD, {}, {task(BiatType::CHUM)});
  world.open("Shop", buildShopScene);
  StoreUi* store = StoreUi::instance.get();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(labelOf(store->rodTile(1)->child(3)), "FREE");
  EXPECT_EQ(labelOf(store->rodTile(2)->child(3)), "275");
  // Price 0 was left alone above, so this is the value the controller already held.
  EXPECT_EQ(labelOf(store->rodTile(0)->child(3)), "150");
  auto* tool = store->rodTile(2)->getComponent<BuyObjectiveTool>();
  // Tiles count from 0 and stored keys from 1, so tile 2 is fishingRod3. In the same way rod8 is
  // tile 7 and rod20 is tile 19.
  EXPECT_EQ(tool->toolName, "fishingRod3");
  EXPECT_EQ(tool->toolprice, 275);
  EXPECT_EQ(store->rod8.get(), store->rodTile(7));
  EXPECT_EQ(store->rod20.get(), store->rodTile(19));
  // The same free rod on the objective screen.
  world.open("Objective", buildObjectiveScene);
  world.frames(3);
  // In the objective screen's rod panel the price label is child 4, not child 3 as on a shop tile.
  EXPECT_EQ(labelOf(world.findAny("fishingRodBase")->child(4)), "FREE");
}

TEST(StoreScreen, LateRodsLockedByProgress) {
  struct Row {
    int32_t finished;
    bool rod8, rod15, rod20;
  };
  // The rows come in pairs on either side of a threshold: rod8 opens between 4 and 5, rod15
  // between 10 and 11, rod20 between 16 and 17. An off-by-one in a lock turns one row of its pair
  // red.
  const Row rows[] = {{4, true, true, true},    {5, false, true, true},   {10, false, true, true},
                      {11, false, false, true}, {16, false, false, true}, {17, false, false, false}};
  for (const Row& row : rows) {
    // A new world for each row, so that a lock opened by one row cannot carry over into the next.
    ProgressWorld world;
    ProgressWorld::setFinished(row.finished);
    world.open("Shop", buildShopScene);
    world.frames(1);
    StoreUi* store = StoreUi::instance.get();
    EXPECT_EQ(tileLocked(store->rod8.get()), row.rod8) << "stored " << row.finished;
    EXPECT_EQ(tileLocked(store->rod15.get()), row.rod15) << "stored " << row.finished;
    EXPECT_EQ(tileLocked(store->rod20.get()), row.rod20) << "stored " << row.finished;
    // The ninth rod stays open in every row, even while rod8 before it is locked: the locks belong
    // to single rods and not to everything from a certain tile on.
    EXPECT_FALSE(tileLocked(store->rodTile(8))) << "stored " << row.finished;
  }
}

TEST(StoreScreen, BuyingARodChargesTheStore) {
  ProgressWorld world;
  // Enough for one rod at 150, which leaves 50, too few for the next.
  ProgressWorld::setCoins(200);
  world.open("Shop", buildShopScene);
  world.frames(1);
  StoreUi* store = StoreUi::instance.get();
  bc::GameObject* tile = store->rodTile(3);
  buyButtonOf(tile)->getComponent<bc::Button>()->click();
  // No frame runs between the click and these checks, so the charge, the ownership, the label and
  // the swapped buttons must all be done within the click itself.
  EXPECT_EQ(bc::Prefs::getInt("fishingRod4"), 1);
  EXPECT_EQ(ProgressWorld::coins(), 50);
  EXPECT_EQ(store->totalCoinText->text, "50");
  EXPECT_FALSE(shown(buyButtonOf(tile)));
  EXPECT_TRUE(shown(tile->child(5)));
  // Too few for the next: the store's own pop-up.
  buyButtonOf(store->rodTile(4))->getComponent<bc::Button>()->click();
  EXPECT_TRUE(shown(store->notenoughCoin.get()));
  EXPECT_EQ(ProgressWorld::coins(), 50);
}

// A stand-in for the scenes the store returns to; the play scene keeps a marker object whose
// life tells whether the run survived.
void placeholder(bc::Scene&) { bc::GameObject::create("Placeholder"); }
void playStandIn(bc::Scene&) { bc::GameObject::create("RunInProgress"); }

struct Loader {
  ProgressWorld& world;
  explicit Loader(ProgressWorld& w) : world(w) {
    // Cleared before the new component is added, so that no earlier one stays registered.
    SceneManagement::instance.reset();
    // Placed in the persistent scene because it has to outlive the shop whose Back() leads to
    // another scene.
    bc::GameObject::create("SceneManagement", world.engine.persistentScene())->addComponent<SceneManagement>();
    world.engine.registerScene("MainMenu", placeholder);
    world.engine.registerScene("Objective", placeholder);
    world.engine.registerScene("GamePlay", playStandIn);
    world.engine.registerScene("Shop", buildShopScene);
  }
};

TEST(StoreScreen, BackReturnsToTheRecordedPlace) {
  // The recorded scene comes first, the expected one second. A missing record and an unknown name
  // both lead to Objective.
  const std::pair<const char*, const char*> rows[] = {
      {"MainMenu", "MainMenu"}, {"Objective", "Objective"}, {"", "Objective"}, {"Somewhere", "Objective"}};
  for (auto [recorded, expected] : rows) {
    ProgressWorld world;
    Loader loader(world);
    // The empty row writes nothing, so it tests an absent key and not a stored empty string.
    if (*recorded) bc::Prefs::setString(Utility::LAST_STATE, recorded);
    world.engine.loadScene("Shop");
    world.frames(2);
    // The background stays hidden when the shop is loaded alone; the test below expects it when
    // the shop lies over the play scene.
    EXPECT_FALSE(shown(StoreUi::instance->bg.get()));
    StoreUi::instance->Back();
    // Long enough for the change of scene to finish before the active scene is read.
    world.seconds(2.2f);
    ASSERT_NE(world.engine.activeScene(), nullptr);
    EXPECT_EQ(world.engine.activeScene()->name(), expected) << "recorded \"" << recorded << "\"";
    EXPECT_FALSE(StoreUi::instance) << "recorded \"" << recorded << "\"";
  }
}

TEST(StoreScreen, OverThePlaySceneBackUncoversTheSameRun) {
  ProgressWorld world;
  Loader loader(world);
  world.engine.loadScene("GamePlay");
  world.frames(1);
  // A Ref turns false once its object is destroyed, so the check at the end tells whether this
  // very object survived. Finding an object of the same name would also pass after a reload.
  bc::Ref<bc::GameObject> run = world.find("RunInProgress");
  ASSERT_TRUE(run);
  bc::Prefs::setString(Utility::LAST_STATE, Utility::GAME_PLAY);
  // Additive loading keeps GamePlay loaded underneath; a plain load would replace it and end the
  // run.
  world.engine.loadScene("Shop", bc::LoadSceneMode::Additive);
  world.frames(2);
  ASSERT_TRUE(StoreUi::instance);
  EXPECT_TRUE(shown(StoreUi::instance->bg.get()));
  StoreUi::instance->Back();
  world.frames(3);
  EXPECT_FALSE(StoreUi::instance);
  EXPECT_EQ(world.engine.findScene("Shop"), nullptr);
  EXPECT_TRUE(run);
  EXPECT_EQ(world.engine.activeScene()->name(), "GamePlay");
}

TEST(StoreScreen, VideoEntryPaysEachFinishedVideoWhileOpen) {
  ProgressWorld world;
  auto video = std::make_shared<bc::FakeRewardedVideoClient>();
  auto reach = std::make_shared<bc::FakeReachability>(true);
  // The fakes are put in place before AdMob is created, so it starts with them.
  services().rewardedVideo = video;
  services().reachability = reach;
  AdMob::instance.reset();
  bc::GameObject::create("AdMob", world.engine.persistentScene())->addComponent<AdMob>();
  Loader loader(world);
  ProgressWorld::setCoins(10);
  world.engine.loadScene("Shop");
  world.frames(2);
  StoreUi::instance->ActiveRespectivePage(1);
  EXPECT_FALSE(shown(StoreUi::instance->shopList[0].get()));
  world.frames(1);
  bc::GameObject* entry = world.find("WatchVideo");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->getComponent<ShopItem>()->coinText->text, "100 Coins");
  bc::Button* watch = world.find("WatchVideo/Buy")->getComponent<bc::Button>();

  // 10 + 100 = 110, then 110 + 100 = 210. The second round shows that a finished video is paid
  // once: a listener added again on each press would make it 310.
  for (int expected : {110, 210}) {
    watch->click();
    ASSERT_TRUE(video->showing());
    video->closeVideo(bc::VideoOutcome::Finished);
    world.frames(2);
    EXPECT_EQ(ProgressWorld::coins(), expected);
    EXPECT_EQ(StoreUi::instance->totalCoinText->text, std::to_string(expected));
  }
  // A skipped video pays nothing; without network the entry does nothing.
  watch->click();
  video->closeVideo(bc::VideoOutcome::Skipped);
  world.frames(2);
  EXPECT_EQ(ProgressWorld::coins(), 210);
  reach->setOnline(false);
  watch->click();
  EXPECT_FALSE(video->showing());
  // Back online, so that the next press can open a video.
  reach->setOnline(true);

  // A video finished after the store has closed pays nobody.
  watch->click();
  ASSERT_TRUE(video->showing());
  // The shop is unloaded while the video is still showing. watch points into that scene and must
  // not be used from here on.
  world.engine.loadScene("MainMenu");
  world.frames(2);
  video->closeVideo(bc::VideoOutcome::Finished);
  world.frames(2);
  EXPECT_EQ(ProgressWorld::coins(), 210);
  // The store has to remove its listener when it goes, or the late video would call into a
  // destroyed screen.
  EXPECT_EQ(AdMob::instance->videoAdFinishedListenerCount(), 0);
}

}  // namespace
}  // namespace brine::progresstest
