// How the store screen answers the player: the video entry's state, the way from too few coins to
// the free coins, a reward seen to arrive, and a free rod's price.
#include <gtest/gtest.h>

#include "shell/ShellWorld.h"
#include "content/UiBuilder.h"
#include "scenes/ShopScene.h"
#include "data/Utility.h"
#include "platform/ui/UiSystem.h"
#include "progress/StoreUi.h"

namespace brine {
namespace {

using testing::ShellWorld;

// Drives the built shop scene with a fake network and a fake video service, and reads back texts,
// colours, active flags and stored values. The constructor prepares the fakes, the coin balance
// and a base scene; open() loads the shop later, so a test can still change prices in between.
// Clicks go straight to a button found by its path under StoreCanvas and are followed by a frame.
// The drag test feeds pointer events through the engine instead, because there the path of the
// finger decides the outcome.
struct Store {
  ShellWorld world;
  // Holds on to world's engine, so it must stay declared after world: members are built in
  // declaration order and destroyed in reverse.
  bc::UiSystem ui{world.engine};

  // The fakes and the balance are set before the first scene load, so start-up code already meets
  // them.
  explicit Store(bool online, bool videoReady = true, int coins = 400) {
    world.reach->setOnline(online);
    world.video->setFillsOnInitialize(videoReady);
    bc::Prefs::setInt(Utility::COIN, coins);
    world.engine.registerScene("Shop", buildShopScene);
    world.engine.loadScene("Base");
    world.frames(1);
  }
  void open() {
    world.engine.loadScene("Shop");
    world.frames(2);
  }
  // Returns null before the shop is open or when the path is wrong. click() checks for that;
  // videoStatus() and watchColour() use the result directly and need an open shop.
  bc::GameObject* find(const std::string& path) const {
    bc::GameObject* canvas = world.find("StoreCanvas");
    return canvas ? canvas->find(path) : nullptr;
  }
  // A failed ASSERT leaves this helper, not the test that called it, so the test goes on with its
  // next line.
  void click(const std::string& path) {
    bc::GameObject* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    o->getComponent<bc::Button>()->click();
    world.frames(1);
  }
  std::string videoStatus() const { return find("Pages/shopList1/VideoStatus")->getComponent<bc::Text>()->text; }
  glm::vec4 watchColour() const { return find("Pages/shopList1/WatchVideo/Buy")->getComponent<bc::Image>()->color; }
};

TEST(StoreScreen, TheVideoEntrySaysWhyAPressWouldDoNothing) {
  const struct {
    bool online, ready;
    const char* status;  // a part of the line under the entry; empty: no line
    bool lit;
  } cases[] = {{false, true, "internet connection", false},
               {true, false, "Getting the next video ready", false},
               {true, true, "", true}};
  for (const auto& c : cases) {
    // A new world per case, so the placements counted below come from this case's press alone.
    Store s(c.online, c.ready);
    s.open();
    s.click("ActiveRespectivePage1");
    s.world.frames(2);
    const std::string status = s.videoStatus();
    if (*c.status) EXPECT_NE(status.find(c.status), std::string::npos) << status;
    else EXPECT_EQ(status, "");
    // Comparing two bools covers both directions: the button must be green when lit and must not
    // be green otherwise.
    EXPECT_EQ(s.watchColour() == ui::colors::buttonGreen, c.lit) << c.online << c.ready;
    // The press is still the entry's own: offline it shows nothing.
    s.click("Pages/shopList1/WatchVideo/Buy");
    EXPECT_EQ(s.world.video->shownPlacements().size(), c.online && c.ready ? 1u : 0u);
  }
}

TEST(StoreScreen, TheStatusFollowsTheConnectionWhileTheEntryShows) {
  Store s(false);
  s.open();
  s.click("ActiveRespectivePage1");
  EXPECT_NE(s.videoStatus(), "");
  s.world.reach->setOnline(true);
  // Nothing is clicked or reopened during this wait, so the screen has to notice the new
  // connection by itself.
  s.world.seconds(0.6f);
  EXPECT_EQ(s.videoStatus(), "");
  EXPECT_EQ(s.watchColour(), ui::colors::buttonGreen);
}

TEST(StoreScreen, TooFewCoinsLeadStraightToTheFreeCoins) {
  // Ten coins are too few for the rod pressed below, which brings up the pop-up.
  Store s(false, true, 10);
  s.open();
  s.click("Pages/shopList0/RodStrip/Content/rod3/buyButton");
  bc::GameObject* popUp = s.find("notenoughCoin");
  ASSERT_TRUE(popUp->activeSelf());
  s.click("notenoughCoin/Window/ShowFreeCoins");
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_TRUE(s.find("Pages/shopList1")->activeSelf());
  EXPECT_FALSE(s.find("Pages/shopList0")->activeSelf());
  // The colours show which page is picked: the free coins tab now has the active colour and the
  // rod tab the plain one.
  EXPECT_EQ(s.find("ActiveRespectivePage1")->getComponent<bc::Image>()->color, ui::colors::button);
  EXPECT_EQ(s.find("ActiveRespectivePage0")->getComponent<bc::Image>()->color, ui::colors::panelLight);
  // Being led to the other page neither charges nor pays.
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN, 0), 10);
}

TEST(StoreScreen, AWatchedVideoShowsTheCoinsArrivingForAMoment) {
  Store s(true);
  s.open();
  bc::GameObject* gain = s.find("CoinGain");
  ASSERT_NE(gain, nullptr);
  EXPECT_FALSE(gain->activeSelf());  // the balance read at the start is no gain
  s.click("ActiveRespectivePage1");
  s.click("Pages/shopList1/WatchVideo/Buy");
  ASSERT_TRUE(s.world.video->closeVideo(bc::VideoOutcome::Finished));
  s.world.frames(2);
  // The 400 coins at the start plus 100 for the video make 500, while the label shows the
  // difference between the two balances.
  EXPECT_EQ(StoreUi::instance->TotalCoin(), 500);
  ASSERT_TRUE(gain->activeSelf());
  EXPECT_EQ(gain->getComponent<bc::Text>()->text, "+100 coins");
  s.world.seconds(2.0f);
  EXPECT_FALSE(gain->activeSelf());
  // Spending is no gain.
  s.click("ActiveRespectivePage0");
  s.click("Pages/shopList0/RodStrip/Content/rod2/buyButton");
  s.world.frames(2);
  // Checked as a fall and not as an exact sum, so the test does not depend on this rod's price. It
  // also proves that the purchase went through, without which the hidden label would say nothing.
  EXPECT_LT(StoreUi::instance->TotalCoin(), 500);
  EXPECT_FALSE(gain->activeSelf());
}

TEST(StoreScreen, AVideoRewardIsAddedToTheStoredBalance) {
  Store s(true);
  s.open();
  // The balance moved on since the screen read it (a purchase elsewhere, another copy).
  bc::Prefs::setInt(Utility::COIN, 1000);
  s.click("ActiveRespectivePage1");
  s.click("Pages/shopList1/WatchVideo/Buy");
  ASSERT_TRUE(s.world.video->closeVideo(bc::VideoOutcome::Finished));
  s.world.frames(2);
  // 1000 stored plus 100 gives 1100. Adding to the 400 the screen read on opening would store 500
  // and lose 600 coins.
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN, 0), 1100);
  EXPECT_EQ(StoreUi::instance->TotalCoin(), 1100);
}

// The strip scrolls wherever a finger lands on it: a press on a buy button that moves off
// drags the strip and buys nothing; a tap still buys.
TEST(StoreScreen, ADragStartedOnABuyButtonScrollsInsteadOfBuying) {
  Store s(false);
  s.open();
  const std::string buyPath = "Pages/shopList0/RodStrip/Content/rod2/buyButton";
  auto* canvas = s.world.find("StoreCanvas")->getComponent<bc::Canvas>();
  // Pointer events are in screen coordinates, so the button's centre is converted from canvas
  // units. The rectangle is read anew on each call, which gives the button's new place after the
  // strip has scrolled.
  const auto screenPointOf = [&](const std::string& path) {
    return bc::UiSystem::toScreen(*canvas, s.find(path)->getComponent<bc::UiRect>()->rect.center(), s.world.engine.screen());
  };
  auto* strip = s.find("Pages/shopList0/RodStrip")->getComponent<bc::ScrollView>();
  ASSERT_FLOAT_EQ(strip->normalizedPosition().x, 0.0f);

  std::vector<glm::vec2> path;  // press, moves, release
  int step = 0;
  // Plays back one point per call: the first as a press, the last as a release, those between as
  // moves. It holds path and step by reference, so refilling one and zeroing the other replays a
  // new gesture through the same callback.
  s.world.engine.setInputSource([&](bc::Input& in) {
    if (step >= static_cast<int>(path.size())) return;
    const glm::vec2 p = path[static_cast<std::size_t>(step)];
    if (step == 0) in.pointerPress(p);
    else if (step + 1 == static_cast<int>(path.size())) in.pointerRelease(p);
    else in.pointerMove(p);
    ++step;
  });
  const glm::vec2 start = screenPointOf(buyPath);
  // Nine points going left in steps of 40: a press, seven moves and a release 320 from the start.
  for (int i = 0; i <= 8; ++i) path.push_back(start - glm::vec2(40.0f * static_cast<float>(i), 0.0f));
  // Nine frames use up the points; in the remaining three the source has nothing to send.
  s.world.frames(12);
  EXPECT_GT(strip->normalizedPosition().x, 0.0f);
  EXPECT_EQ(bc::Prefs::getInt(Utility::rodKey(FishingRod::FISHING_ROD), 0), 0);
  EXPECT_EQ(bc::Prefs::getInt(Utility::COIN, 0), 400);

  const glm::vec2 tap = screenPointOf(buyPath);
  // A press and a release at one point with no move between them, which makes a tap. step stands
  // at 9 after the drag and must go back to 0 for these points to be sent.
  path = {tap, tap};
  step = 0;
  s.world.frames(3);
  EXPECT_EQ(bc::Prefs::getInt(Utility::rodKey(FishingRod::FISHING_ROD), 0), 1);
}

TEST(StoreScreen, AFreeRodShowsNoCoinBesideItsPrice) {
  Store s(false);
  // Prices are changed between the constructor and open(), so the tiles are built with them.
  LevelController::instance->priceRod[0] = 0;
  LevelController::instance->priceRod[1] = 75;
  s.open();
  bc::GameObject* free = StoreUi::instance->rodTile(0);
  bc::GameObject* paid = StoreUi::instance->rodTile(1);
  EXPECT_EQ(free->child(3)->getComponent<bc::Text>()->text, "FREE");
  EXPECT_FALSE(free->find("CoinIcon")->activeSelf());
  EXPECT_EQ(paid->child(3)->getComponent<bc::Text>()->text, "75");
  EXPECT_TRUE(paid->find("CoinIcon")->activeSelf());
}

}  // namespace
}  // namespace brine
