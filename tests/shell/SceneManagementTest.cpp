/*
 * Counts frames to pin down when a scene load happens and when its overlay goes away. Apart from
 * the splash test, each test starts from a Loader, which enters Base for the persistent singletons
 * and then Alpha. LoadScene covers the screen at once and waits two seconds of game time, while a
 * load asked of the engine directly is applied on the next frame. The loader instance and the time
 * scale are static, so they reach beyond a single world.
 */
#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/SceneManagement.h"

namespace brine {
namespace {

using testing::ShellWorld;

// Base has to come first because its builder creates the loader, which then outlives the change to
// Alpha. Every test therefore starts in Alpha with an empty lastState.
struct Loader {
  ShellWorld world;
  SceneManagement* loader = nullptr;
  Loader() {
    world.engine.loadScene("Base");
    world.frames(1);
    world.engine.loadScene("Alpha");
    world.frames(3);
    loader = SceneManagement::instance.get();
  }
  // Frames until the active scene is `name`, at most `limit`.
  int framesUntil(const std::string& name, int limit) {
    // The frame is run before the check, so the count includes the frame that made the scene
    // active; a scene that is already active still returns 1.
    for (int n = 1; n <= limit; ++n) {
      world.frames(1);
      if (world.activeScene() == name) return n;
    }
    return -1;
  }
};

TEST(SceneManagement, ALoadWaitsTwoSecondsOfGameTimeUnderTheOverlay) {
  const struct {
    float timeScale;
    int framesToLoad;  // two game seconds at 1/60 s frames, plus the frame that applies the load
  } cases[] = {{1.0f, 121}, {0.5f, 241}, {2.0f, 61}};
  // At half speed a frame adds 1/120 s of game time, so two seconds take 240 frames, and one more
  // applies the load: 241. The tolerance of one frame absorbs rounding in the summed time.
  for (const auto& c : cases) {
    Loader l;
    ASSERT_NE(l.loader, nullptr);
    bc::Time::setTimeScale(c.timeScale);
    l.loader->LoadScene("Beta");
    EXPECT_TRUE(l.loader->isCovering());
    EXPECT_EQ(l.loader->lastState, "Alpha");
    const int n = l.framesUntil("Beta", 1000);
    EXPECT_NEAR(n, c.framesToLoad, 1) << "time scale " << c.timeScale;
    EXPECT_TRUE(l.loader->isCovering());  // the new scene runs its first frame covered
    l.world.frames(1);
    EXPECT_FALSE(l.loader->isCovering());
    bc::Time::setTimeScale(1.0f);
  }
}

TEST(SceneManagement, ALoadAskedWhileTimeStandsStillWaitsForTimeToMove) {
  Loader l;
  bc::Time::setTimeScale(0.0f);
  l.loader->LoadScene("Beta");
  // 600 frames are ten real seconds, five times the delay, so a wait on real time would have
  // loaded Beta here. Afterwards the full 121 frames are still due.
  EXPECT_EQ(l.framesUntil("Beta", 600), -1);
  EXPECT_TRUE(l.loader->isCovering());
  bc::Time::setTimeScale(1.0f);
  EXPECT_NEAR(l.framesUntil("Beta", 200), 121, 1);
}

TEST(SceneManagement, TwoPendingLoadsEachLoadTheirSceneAndEachUncovers) {
  Loader l;
  l.loader->LoadScene("Beta");
  // Thirty frames separate the requests, so Overlay follows about thirty frames after Beta, and
  // Beta uncovers although the second load is still pending.
  l.world.seconds(0.5f);
  l.loader->LoadScene("Overlay");
  EXPECT_GT(l.framesUntil("Beta", 200), 0);
  l.world.frames(1);
  EXPECT_FALSE(l.loader->isCovering());
  EXPECT_GT(l.framesUntil("Overlay", 200), 0);
  EXPECT_FALSE(l.world.find("BetaThing"));
  l.world.frames(1);
  EXPECT_FALSE(l.loader->isCovering());
  EXPECT_EQ(l.loader->lastState, "Alpha");  // both were asked from Alpha
}

TEST(SceneManagement, AnAddedSceneNeitherCoversNorUncovers) {
  for (bool covered : {false, true}) {
    Loader l;
    l.loader->fadeImage->gameObject().setActive(covered);
    l.world.engine.loadScene("Overlay", bc::LoadSceneMode::Additive);
    l.world.frames(3);
    ASSERT_TRUE(l.world.find("OverlayThing"));
    EXPECT_EQ(l.loader->isCovering(), covered);
    l.world.engine.unloadScene("Overlay");
    l.world.frames(3);
    EXPECT_FALSE(l.world.find("OverlayThing"));
    EXPECT_EQ(l.loader->isCovering(), covered);
    EXPECT_EQ(l.world.activeScene(), "Alpha");
  }
}

TEST(SceneManagement, ADirectLoadShowsNoOverlayButStillUncoversAfterIt) {
  Loader l;
  l.world.engine.loadScene("Beta");
  l.world.frames(1);
  EXPECT_EQ(l.world.activeScene(), "Beta");
  EXPECT_FALSE(l.loader->isCovering());
  EXPECT_TRUE(l.loader->lastState.empty());
  // Lets Beta's own after-load step finish first, so that it cannot hide the overlay shown by hand
  // below.
  l.world.frames(2);
  // Covered by hand: the after-load step of a direct load hides it on the next frame.
  l.loader->fadeImage->gameObject().setActive(true);
  l.world.engine.loadScene("Alpha");
  l.world.frames(1);
  EXPECT_TRUE(l.loader->isCovering());
  l.world.frames(1);
  EXPECT_FALSE(l.loader->isCovering());
}

TEST(SceneManagement, EnteringTheLoadersSceneAgainKeepsTheFirstLoader) {
  Loader l;
  bc::Ref<SceneManagement> first = l.loader;
  bc::Ref<bc::Image> overlay = first->fadeImage;
  // Base's builder makes the singletons a second time; the count below would be 2 if the newcomer
  // stayed.
  l.world.engine.loadScene("Base");
  l.world.frames(2);
  EXPECT_TRUE(first);
  EXPECT_EQ(SceneManagement::instance, first);
  EXPECT_EQ(first->fadeImage, overlay);
  EXPECT_EQ(l.world.countComponents<SceneManagement>(), 1);
  // The first loader still hears loads.
  first->fadeImage->gameObject().setActive(true);
  l.world.engine.loadScene("Alpha");
  l.world.frames(2);
  EXPECT_FALSE(first->isCovering());
}

TEST(SceneManagement, AnUnknownSceneIsRefusedWithoutCovering) {
  Loader l;
  l.loader->LoadScene("Nowhere");
  EXPECT_FALSE(l.loader->isCovering());
  // Longer than the two-second delay, so a load that was merely queued would show up.
  l.world.seconds(3.0f);
  EXPECT_EQ(l.world.activeScene(), "Alpha");
  EXPECT_EQ(l.world.logCount("scene Nowhere is not registered"), 1);
}

TEST(SceneManagement, TheSplashMovesOnToTheMenuAfterFiveSecondsWhateverTheSignIn) {
  for (bool signInSucceeds : {true, false}) {
    ShellWorld world;
    world.games->setSignInSucceeds(signInSucceeds);
    world.engine.loadScene("Splash");
    world.frames(1);
    EXPECT_EQ(bc::Time::targetFrameRate(), 60);
    // 1 + 294 frames stay short of the 300 that make five seconds; the next 12 bring the total to
    // 307.
    world.seconds(4.9f);
    EXPECT_EQ(world.activeScene(), "Splash");
    world.seconds(0.2f);
    EXPECT_EQ(world.activeScene(), "MainMenu");
    EXPECT_EQ(LeaderboardManager::isloggedin, signInSucceeds);
    EXPECT_EQ(world.logCount(signInSucceeds ? "Authentication successful" : "Authentication failed"), 1);
    EXPECT_FALSE(SceneManagement::instance->isCovering());
  }
}

}  // namespace
}  // namespace brine
