/*
 * Runs the advert facade and the desktop's own rewarded video inside a simulated shell. The first
 * group loads the Base scene with fake banner and video clients, then calls the facade and reads
 * back placements, log lines and announced items. The second group drives a HouseVideoClient
 * directly, moving its clock with seconds() and pressing the close button of the player it
 * creates. A client has to be initialized and given its preparation time before a show succeeds.
 * The last test puts the house client behind the facade and follows one reward through both.
 */
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/AdMob.h"
#include "shell/HouseVideoClient.h"
#include "shell/HouseVideoPlayer.h"

namespace brine {
namespace {

using testing::ShellWorld;

struct Adverts {
  ShellWorld world;
  AdMob* ads = nullptr;
  std::vector<std::string> heard;
  // The banner height goes in before the scene is loaded because the facade measures it while
  // starting up. The singleton can be read only after the frames that let it start.
  explicit Adverts(float bannerHeight = 0.0f) {
    world.banner->setHeightPixels(bannerHeight);
    world.engine.loadScene("Base");
    world.frames(2);
    ads = AdMob::instance.get();
  }
  // The callback holds the fixture's address, so the fixture must stay where it is for as long as
  // it is subscribed.
  int listen() {
    return ads->subscribeOnVideoAdFinished([this](const std::string& item) { heard.push_back(item); });
  }
};

TEST(AdMob, MeasuresTheBannerSlotOnceAndStartsTheVideoClient) {
  Adverts a(132.5f);
  ASSERT_NE(a.ads, nullptr);
  EXPECT_FLOAT_EQ(a.ads->adsizeofbanner, 132.5f);
  EXPECT_EQ(a.world.logCount("132.5adsizeofbanner"), 1);
  ASSERT_EQ(a.world.banner->initializations().size(), 1u);
  EXPECT_EQ(a.world.banner->initializations()[0], services().settings.advertAppId);
  EXPECT_EQ(a.world.video->initializations(), 1);
  EXPECT_EQ(a.world.video->lastGameId(), services().settings.rewardedVideoAdId);
  EXPECT_TRUE(a.world.video->lastTestMode());
  // The measure stays for the run, even when the client would now say otherwise.
  a.world.banner->setHeightPixels(50.0f);
  a.world.seconds(1.0f);
  EXPECT_FLOAT_EQ(a.ads->adsizeofbanner, 132.5f);
}

TEST(AdMob, ASecondFacadeMeasuresAndStartsTheVideoClientBeforeItGoes) {
  Adverts a(90.0f);
  // The counted reference shows which of the two facades survives the second load: instance must
  // still equal it.
  bc::Ref<AdMob> first = a.ads;
  a.world.engine.loadScene("Base");
  a.world.frames(2);
  EXPECT_EQ(AdMob::instance, first);
  EXPECT_EQ(a.world.countComponents<AdMob>(), 1);
  // One line comes from each facade, since the second measures before it removes itself. The
  // banner client, by contrast, is initialized by the first one only.
  EXPECT_EQ(a.world.logCount("90adsizeofbanner"), 2);
  EXPECT_EQ(a.world.video->initializations(), 2);
  EXPECT_EQ(a.world.banner->initializations().size(), 1u);
}

TEST(AdMob, NothingHappensWhileNoVideoIsReady) {
  Adverts a;
  a.world.video->setReady(false);
  a.listen();
  a.ads->ShowVideoAd();
  a.world.frames(2);
  EXPECT_TRUE(a.world.video->shownPlacements().empty());
  EXPECT_TRUE(a.heard.empty());
  EXPECT_EQ(a.world.logCount("Showing rewarded video"), 0);
}

TEST(AdMob, EachOutcomeLogsAndPreparesTheNextVideoAndOnlyAFinishOneIsAnnounced) {
  const std::string id = "brinecast-rewarded-video-01";
  // Each row gives the outcome, the log line it must produce with the advert id attached, and how
  // many announcements listeners receive.
  const struct {
    bc::VideoOutcome outcome;
    std::string line;
    int announced;
  } cases[] = {{bc::VideoOutcome::Finished, "Add Compleated" + id, 1},
               {bc::VideoOutcome::Skipped, "Add skiped" + id, 0},
               {bc::VideoOutcome::Failed, "Add Load failed" + id, 0}};
  for (const auto& c : cases) {
    Adverts a;
    a.listen();
    a.world.video->setReady(true);
    a.ads->ShowVideoAd();
    ASSERT_EQ(a.world.video->shownPlacements(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(a.world.logCount("Showing rewarded video " + id), 1);
    ASSERT_TRUE(a.world.video->closeVideo(c.outcome));
    a.world.frames(1);
    EXPECT_EQ(a.world.logCount(c.line), 1);
    EXPECT_EQ(static_cast<int>(a.heard.size()), c.announced);
    if (c.announced) {
      EXPECT_EQ(a.heard[0], "WatchVideo");
    }
    // The first initialization happened at startup and the second came from handling the outcome,
    // so even a skipped or failed video readies its successor.
    EXPECT_EQ(a.world.video->initializations(), 2);
  }
}

TEST(AdMob, ListenersHearInOrderAndCanLeave) {
  Adverts a;
  std::vector<int> order;
  const int first = a.ads->subscribeOnVideoAdFinished([&](const std::string&) { order.push_back(1); });
  a.ads->subscribeOnVideoAdFinished([&](const std::string&) { order.push_back(2); });
  a.ads->HandleAdResult(bc::VideoOutcome::Finished);
  a.ads->unsubscribeOnVideoAdFinished(first);
  a.ads->HandleAdResult(bc::VideoOutcome::Finished);
  // The first result reaches both listeners and adds 1, 2. After the first has left, the second
  // result adds only another 2.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(a.ads->videoAdFinishedListenerCount(), 1);
}

// The desktop's own video, as the player meets it.
struct HouseVideo {
  ShellWorld world;
  // The clip lasts 3 seconds and needs 1 second of preparation, so waiting 1.1 seconds makes it
  // ready.
  std::shared_ptr<HouseVideoClient> client = std::make_shared<HouseVideoClient>(3.0f, 1.0f);
  std::vector<bc::VideoOutcome> outcomes;
  HouseVideo() {
    world.engine.loadScene("Alpha");
    world.frames(1);
  }
  void show() {
    client->show("rewardedVideo", [this](bc::VideoOutcome o) { outcomes.push_back(o); });
  }
  HouseVideoPlayer* player() { return world.findComponent<HouseVideoPlayer>(); }
};

TEST(HouseVideo, IsReadyOnlyAfterPreparingAndOnlyForItsPlacement) {
  HouseVideo h;
  EXPECT_FALSE(h.client->isReady("rewardedVideo"));
  h.client->initialize("game", true);
  EXPECT_FALSE(h.client->isReady("rewardedVideo"));
  h.world.seconds(1.1f);
  EXPECT_TRUE(h.client->isReady("rewardedVideo"));
  EXPECT_FALSE(h.client->isReady("interstitial"));
  // Asked too early: it fails at once and shows nothing.
  HouseVideo early;
  early.client->initialize("game", true);
  // No time has passed since initialize, so the 1 second of preparation is still running.
  early.show();
  early.world.frames(1);
  EXPECT_EQ(early.outcomes, std::vector<bc::VideoOutcome>{bc::VideoOutcome::Failed});
  EXPECT_EQ(early.player(), nullptr);
}

TEST(HouseVideo, WatchedToTheEndItFinishesClosedEarlyItIsSkipped) {
  for (bool watch : {true, false}) {
    HouseVideo h;
    h.client->initialize("game", true);
    h.world.seconds(1.1f);
    h.show();
    ASSERT_NE(h.player(), nullptr);
    EXPECT_TRUE(h.client->showing());
    EXPECT_FALSE(h.client->isReady("rewardedVideo"));  // one video per preparation
    // It counts on through a change of scene and a frozen game.
    bc::Time::setTimeScale(0.0f);
    h.world.engine.loadScene("Beta");
    // 3.2 seconds passes the 3 second length and earns the reward, while 1 second leaves the video
    // unfinished and closing it counts as a skip.
    h.world.seconds(watch ? 3.2f : 1.0f);
    bc::Time::setTimeScale(1.0f);
    ASSERT_NE(h.player(), nullptr);
    EXPECT_EQ(h.player()->finished(), watch);
    EXPECT_EQ(h.player()->closeLabel->text, watch ? "Collect" : "Skip");
    h.world.find("CloseVideo")->getComponent<bc::Button>()->click();
    h.world.frames(2);
    EXPECT_EQ(h.outcomes, std::vector<bc::VideoOutcome>{watch ? bc::VideoOutcome::Finished : bc::VideoOutcome::Skipped});
    EXPECT_EQ(h.player(), nullptr);
    EXPECT_FALSE(h.client->showing());
  }
}

TEST(HouseVideo, ThroughTheFacadeAWatchedVideoPaysOnceAndTheNextOneCanFollow) {
  Adverts a;
  auto house = std::make_shared<HouseVideoClient>(2.0f, 0.5f);
  // The facade was built with the fake client, and the swap works because it looks the client up
  // in the services when a video is shown.
  services().rewardedVideo = house;
  house->initialize("brinecast-rewarded-video-01", true);
  a.listen();
  a.world.seconds(0.6f);
  a.ads->ShowVideoAd();
  a.ads->ShowVideoAd();  // a second press while it plays shows nothing more
  a.world.seconds(2.1f);
  ASSERT_TRUE(a.world.find("CloseVideo"));
  a.world.find("CloseVideo")->getComponent<bc::Button>()->click();
  a.world.frames(2);
  EXPECT_EQ(a.heard, std::vector<std::string>{"WatchVideo"});
  // Handling the finished video prepares the next one, and 0.6 seconds covers the 0.5 second
  // preparation, with no initialize call from the test.
  a.world.seconds(0.6f);
  EXPECT_TRUE(house->isReady("rewardedVideo"));
}

}  // namespace
}  // namespace brine
