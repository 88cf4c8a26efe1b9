// What the fight shows of the fish, the rod and the line: the turns of the pull that bring the
// fish to the surface, the hint for a player holding the reel still, the rod's bend under strain,
// and the play scene's looks driven by a real fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PlayWorld.h"
#include "content/models/RodBend.h"
#include "play/FightLook.h"
#include "play/FightShowCues.h"
#include "play/HoldStillHint.h"
#include "play/HoldStillWatch.h"
#include "scenes/GamePlayScene.h"
#include "world/CameraNudge.h"

namespace brine::playtest {
namespace {

// Feeds whole sequences of pulls and compares the frames where a turn is reported. A turn is known
// only one frame after the extreme: in 0, 0.5, 1, 0.5 the fall is seen at frame 3, while the turn
// itself lies at 1.0.
TEST(PullTurnWatch, ReportsEachTurnOnceWherePullWentBack) {
  struct Row {
    std::vector<float> pulls;
    std::vector<int> turnFrames;  // frames at which feed returns true
    std::vector<float> turnedAt;
  };
  const Row rows[] = {
      {{0.0f, 0.1f, 0.2f, 0.3f}, {}, {}},                                   // rising only
      {{0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f}, {3, 5}, {1.0f, 0.0f}},         // up, down, up
      {{0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.9f}, {5}, {1.0f}},                  // a pause at the top is not a turn
      {{0.2f, 0.2f, 0.2f}, {}, {}},                                         // a frozen pull never turns
      {{0.6f, 0.4f, 0.2f, 0.3f}, {3}, {0.2f}},                              // first seen falling
  };
  for (const Row& row : rows) {
    PullTurnWatch watch;
    std::vector<int> frames;
    std::vector<float> at;
    for (std::size_t i = 0; i < row.pulls.size(); ++i)
      if (watch.feed(row.pulls[i])) {
        frames.push_back(static_cast<int>(i));
        // Read right after feed reports the turn, while it still refers to this one.
        at.push_back(watch.turnedAt());
      }
    EXPECT_EQ(frames, row.turnFrames);
    // Exact comparison is right here, because each expected value is one of the pulls fed in.
    EXPECT_EQ(at, row.turnedAt);
    EXPECT_EQ(watch.turns(), static_cast<int>(row.turnFrames.size()));
  }
}

TEST(FishShow, HarderTurnsShowMoreOfTheFish) {
  struct Row {
    float pull, indicator;
    FishShowKind kind;
  };
  const Row rows[] = {
      {0.0f, 0.5f, FishShowKind::Swirl},   // turning back near, the marker centred
      {0.0f, 0.85f, FishShowKind::Fin},    // near, but the fish winning
      {1.0f, 0.5f, FishShowKind::Splash},  // running at the far end, marker centred
      {1.0f, 0.95f, FishShowKind::Jump},   // running and winning
      {1.0f, 0.05f, FishShowKind::Jump},   // off either side counts the same
  };
  for (const Row& row : rows) EXPECT_EQ(showKindFor(turnStrength(row.pull, row.indicator)), row.kind) << row.pull << " " << row.indicator;
}

// Frames of 1/60 s; the reel and the band given per frame.
struct Still {
  // The watch keeps its state between calls to run, so a test can hold the reel still in one call
  // and move it in the next. The frame number passed to the functions starts at 0 in each call.
  HoldStillWatch watch;
  int shownFrames = 0;
  void run(int frames, const std::function<float(int)>& reel, const std::function<bool(int)>& inGood, bool allowed = true) {
    for (int i = 0; i < frames; ++i) {
      watch.feed(1.0f / 60.0f, reel(i), inGood(i), allowed);
      // Counts frames, since a true value adds one.
      shownFrames += watch.showing();
    }
  }
};

TEST(HoldStillWatch, ShowsOnlyForAReelHeldStillWhileTheMarkerIsOut) {
  const auto still = [](int) { return 0.8f; };
  const auto out = [](int) { return false; };
  // Each step lasts 45 frames, or 0.75 s: in the green for frames 0 to 44, out for 45 to 134, then
  // round again. Short visits to the green must not keep the hint away.
  const auto swept = [](int i) { return (i / 45) % 3 == 0; };  // in the green a third of the time
  struct Row {
    const char* what;
    std::function<float(int)> reel;
    std::function<bool(int)> inGood;
    bool allowed;
    int frames;
    int shows;
  };
  // The rows stand on both sides of three seconds: 185 frames are about 3.08 s and show the hint,
  // 170 are about 2.83 s and do not. The moving reel jumps between 0.5 and 0.9 every 30 frames,
  // too often to count as still.
  const Row rows[] = {
      {"still, out", still, out, true, 60 * 3 + 5, 1},
      {"still, swept across the green", still, swept, true, 60 * 4, 1},
      {"still, always in the green", still, [](int) { return true; }, true, 60 * 10, 0},
      {"moving with the pull", [](int i) { return 0.5f + 0.4f * static_cast<float>((i / 30) % 2); }, out, true, 60 * 10, 0},
      {"still but not allowed (a lesson on screen)", still, out, false, 60 * 10, 0},
      {"just under three seconds", still, out, true, 60 * 3 - 10, 0},
  };
  for (const Row& row : rows) {
    // A new watch for each row, so that shows counted in one do not carry into the next.
    Still s;
    s.run(row.frames, row.reel, row.inGood, row.allowed);
    EXPECT_EQ(s.watch.timesShown(), row.shows) << row.what;
  }
}

TEST(HoldStillWatch, ShowsAtMostThreeTimesAndGoesWhenTheReelMoves) {
  Still s;
  // 3600 frames make a full minute, long enough that only the cap on shows can stop the hint from
  // returning.
  s.run(60 * 60, [](int) { return 0.2f; }, [](int) { return false; });
  EXPECT_EQ(s.watch.timesShown(), HoldStillWatch::kMostShows);
  // The tolerance of 3 leaves one frame of rounding for each of the three shows.
  EXPECT_NEAR(s.shownFrames, 3 * 60 * HoldStillWatch::kShowSeconds, 3);

  Still moved;
  moved.run(60 * 3 + 5, [](int) { return 0.2f; }, [](int) { return false; });
  ASSERT_TRUE(moved.watch.showing());
  // One frame at 0.3 after a long hold at 0.2 is enough: the hint goes in the same frame the reel
  // moves.
  moved.run(1, [](int) { return 0.3f; }, [](int) { return false; });
  EXPECT_FALSE(moved.watch.showing());
}

TEST(RodBend, BendsFurtherWithStrainAndTremblesOnlyNearTheLimit) {
  const models::RodPitches slack = models::rodPitches(1.0f, 1.0f, 0.0f, 0.0f);
  // A rod without strain bends as it always has: 7, 19 and 31 degrees with a fish on.
  EXPECT_FLOAT_EQ(slack.segment2, 7.0f);
  EXPECT_FLOAT_EQ(slack.segment1, 19.0f);
  EXPECT_FLOAT_EQ(slack.tip, 31.0f);
  float last = slack.tip;
  // The comparison starts from the slack tip, so even the smallest strain must bend the rod
  // further than none, and each step further than the one before.
  for (float strain : {0.25f, 0.5f, 0.75f, 1.0f}) {
    const float tip = models::rodPitches(1.0f, 1.0f, strain, 0.0f).tip;
    EXPECT_GT(tip, last) << strain;
    last = tip;
  }
  EXPECT_EQ(models::rodPitches(0.0f, 1.0f, 1.0f, 0.0f).tip, 0.0f);  // no fish, no bend
  EXPECT_EQ(models::rodTremble(0.5f), 0.0f);
  // The tremble is still exactly zero at 0.7, has begun by 0.85 and is full at 1.0.
  EXPECT_EQ(models::rodTremble(0.7f), 0.0f);
  EXPECT_GT(models::rodTremble(0.85f), 0.0f);
  EXPECT_EQ(models::rodTremble(1.0f), 1.0f);
}

// The ends are fixed, whiteness from 0 to 1 and width from 2 down to 1. Between them only the
// direction is checked, so the curves may be retuned without touching this test.
TEST(FightLineLooks, TheLineWhitensAndThinsTowardTheTear) {
  EXPECT_EQ(lineWhiteness(0.0f), 0.0f);
  EXPECT_EQ(lineWidthAt(0.0f), 2.0f);
  EXPECT_GT(lineWhiteness(0.8f), lineWhiteness(0.6f));
  EXPECT_EQ(lineWhiteness(1.0f), 1.0f);
  EXPECT_LT(lineWidthAt(0.9f), lineWidthAt(0.7f));
  EXPECT_EQ(lineWidthAt(1.0f), 1.0f);
  // A limit of zero must give 0 and not a division by it; with a limit of 10, a load of 5 gives
  // 0.5.
  EXPECT_EQ(strainShare(3.0f, 0.0f), 0.0f);  // a line that cannot tear never looks strained
  EXPECT_EQ(strainShare(5.0f, 10.0f), 0.5f);
}

TEST(CameraNudgeTest, AJoltSettlesAndReducedMotionKeepsThePictureStill) {
  // The picture does not move at the instant of the jolt, is well off to one side 0.08 s later and
  // is back at exactly zero after one second.
  EXPECT_EQ(cameraNudgeAt(1.3f, 0.0f, 0.0f, 5.0f), glm::vec3(0.0f));
  EXPECT_GT(std::abs(cameraNudgeAt(1.3f, 0.08f, 0.0f, 5.0f).x), 0.5f);
  EXPECT_EQ(cameraNudgeAt(1.3f, 1.0f, 0.0f, 5.0f), glm::vec3(0.0f));
  EXPECT_EQ(cameraNudgeAt(0.0f, 0.1f, 0.0f, 5.0f), glm::vec3(0.0f));

  bc::Engine engine;
  bc::GameObject* o = bc::GameObject::create("Cam");
  auto* cam = o->addComponent<bc::Camera>();
  auto* nudge = o->addComponent<CameraNudge>();
  nudge->cameras.push_back(cam);
  engine.tick(1.0f / 60.0f);
  nudge->kick(1.3f);
  nudge->setTremble(1.0f);
  engine.tick(1.0f / 60.0f);
  engine.tick(1.0f / 60.0f);
  EXPECT_NE(cam->drawnNudge, glm::vec3(0.0f));
  // The offset lives only in the matrix used for drawing; viewMatrix keeps the camera's true view.
  EXPECT_NE(cam->drawnViewMatrix(), cam->viewMatrix());
  // Switching the component off has to clear the offset it left on the camera by the next tick, or
  // the picture would stay shifted.
  nudge->enabled = false;
  engine.tick(1.0f / 60.0f);
  EXPECT_EQ(cam->drawnNudge, glm::vec3(0.0f));
  EXPECT_EQ(cam->drawnViewMatrix(), cam->viewMatrix());
  engine.shutdown();
}

// The play scene from its real builder, fished frame by frame.
struct Looks {
  PlayWorld world{true};
  bc::Ref<GamePlay> play;
  bc::Ref<FightLook> look;
  bc::Ref<HoldStillHint> hint;

  // The level is chosen before the scene is loaded, and the objects are looked up only after a
  // frame has run. A look or hint that is not found stays null, which the tests can assert on.
  explicit Looks(int level) {
    world.engine.registerScene("GamePlay", buildGamePlayScene);
    world.controller->LevelButtonClicked(level);
    world.engine.loadScene("GamePlay");
    world.frames(1);
    play = GamePlay::instance;
    if (bc::GameObject* o = world.engine.findObject("FightLooks")) look = o->getComponent<FightLook>();
    if (bc::GameObject* o = world.engine.findObject("HoldStillHintArea")) hint = o->getComponent<HoldStillHint>();
  }
  // Runs frames until done holds or the limit is reached, and returns whether it held. done is
  // called before each frame and once more at the end, so a condition that also records something
  // must bear being called again.
  bool framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) world.frames(1);
    return done();
  }
  // Calls both forms of the handler, the second with the slider's present value, so the reel
  // counts as touched without being moved.
  void touchReel() {
    play->SliderValueChanged();
    play->SliderValueChanged(play->slider->value());
  }
};

TEST(FightLookScene, TheWaitHasAFloatNibblesAndAShadowAndTheBiteTakesTheFloatUnder) {
  Looks f(4);
  ASSERT_TRUE(f.look && f.play);
  f.play->StartFishing();
  bool floatSeen = false, shadowSeen = false;
  // The condition also notes whether the float and the shadow were ever seen, because either may
  // be hidden again by the time the bite comes. The limit is 40 seconds of frames.
  ASSERT_TRUE(f.framesUntil([&] {
    floatSeen |= f.look->floatObject->activeSelf();
    shadowSeen |= f.look->shadow->activeSelf();
    return f.play->fishfound;
  }, 60 * 40));
  EXPECT_TRUE(floatSeen);
  EXPECT_TRUE(shadowSeen);
  EXPECT_GE(f.look->nibbles(), 2);  // several before the bite
  // The count is taken at the bite and compared a second later, so a nibble that came after it
  // would show.
  const int nibblesAtBite = f.look->nibbles();
  f.world.frames(60);
  EXPECT_TRUE(f.look->biteSeen());
  EXPECT_FALSE(f.look->floatObject->activeSelf());
  EXPECT_FALSE(f.look->shadow->activeSelf());
  EXPECT_EQ(f.look->nibbles(), nibblesAtBite);  // no nibbles once the fish is on
}

TEST(FightLookScene, TheFishShowsAtTheTurnsOfThePull) {
  Looks f(4);
  ASSERT_TRUE(f.look && f.play);
  f.play->StartFishing();
  ASSERT_TRUE(f.framesUntil([&] { return f.play->fishfound; }, 60 * 40));
  f.touchReel();
  bool direction = f.play->upDown;
  // Starting at -100 makes a show before any turn fail: at frame 0 the distance would be 100, far
  // over the 3 allowed.
  int lastFlip = -100, shows = 0, frame = 0;
  for (; frame < 60 * 8 && !f.play->bfishCaught; ++frame) {
    // Sets the reel opposite to the pull, as a good player would: a pull of 0.3 puts the reel at
    // 0.7. The clamp keeps it within the slider's range.
    f.play->slider->setValue(std::clamp(1.0f - f.play->counterDistannceDummy, 0.0f, 1.0f));
    const int before = f.look->showsStarted();
    f.world.frames(1);
    // The turn is recorded before the shows are checked, so a show starting in the same frame
    // counts as 0 frames late.
    if (f.play->upDown != direction) {
      direction = f.play->upDown;
      lastFlip = frame;
    }
    if (f.look->showsStarted() != before) {
      ++shows;
      // The sweep turns round, and the pull is seen going back within a couple of frames.
      EXPECT_LE(frame - lastFlip, 3) << "a show at frame " << frame << " with no turn before it";
    }
  }
  EXPECT_GE(shows, 2);
}

TEST(FightLookScene, TheHoldStillHintComesForAStillReelAndNotForOneThatFights) {
  {
    Looks still(4);
    ASSERT_TRUE(still.hint && still.play);
    still.play->StartFishing();
    ASSERT_TRUE(still.framesUntil([&] { return still.play->fishfound; }, 60 * 40));
    still.touchReel();
    // The reel is parked at one end and never touched again, which is what should bring up the
    // hint.
    still.play->slider->setValue(1.0f);
    bool shown = false;
    for (int i = 0; i < 60 * 6 && !still.play->bfishCaught; ++i) {
      still.world.frames(1);
      // Remembers any frame with the hint on, since it goes away again by itself.
      shown |= still.hint->hint->gameObject().activeSelf();
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(still.hint->hint->text, "Move the reel against the pull to keep the marker in the green");
  }
  {
    Looks fights(4);
    fights.play->StartFishing();
    ASSERT_TRUE(fights.framesUntil([&] { return fights.play->fishfound; }, 60 * 40));
    fights.touchReel();
    bool shown = false;
    // Eight seconds, longer than the six in which the still reel had to bring up the hint, so its
    // absence is not for lack of time.
    for (int i = 0; i < 60 * 8 && !fights.play->bfishCaught; ++i) {
      fights.play->slider->setValue(std::clamp(1.0f - fights.play->counterDistannceDummy, 0.0f, 1.0f));
      fights.world.frames(1);
      shown |= fights.hint->hint->gameObject().activeSelf();
    }
    EXPECT_FALSE(shown);
  }
}

// Level 1 with the same parked reel that brings up the hint on level 4. Every one of the 480
// frames is checked, so even a single frame of the hint fails and names its number.
TEST(FightLookScene, TheFirstLessonNeverShowsTheHint) {
  Looks lesson(1);
  ASSERT_TRUE(lesson.hint && lesson.play);
  lesson.play->StartFishing();
  ASSERT_TRUE(lesson.framesUntil([&] { return lesson.play->fishfound; }, 60 * 40));
  lesson.touchReel();
  lesson.play->slider->setValue(1.0f);
  for (int i = 0; i < 60 * 8; ++i) {
    lesson.world.frames(1);
    ASSERT_FALSE(lesson.hint->hint->gameObject().activeSelf()) << i;
  }
}

}  // namespace
}  // namespace brine::playtest
