/*
 * Checks when routines start, resume and end, by ticking an engine by hand and watching a step
 * counter. Each test builds a Fixture, whose scene holds one Counter, and starts one of its
 * routines. A routine runs to its first wait inside startRoutine, and after that it moves only
 * when the engine ticks. Tests therefore compare the counter before and after ticks of 0.02 s,
 * which makes waiting times exact numbers of frames.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

class Counter : public Behaviour {
 public:
  int steps = 0;
  bool flag = false;
  bool finished = false;
  Routine waitSecondsThenCount(float s) {
    co_await waitSeconds(s);
    ++steps;
    finished = true;
  }
  Routine waitForFlag() {
    co_await waitUntil([this] { return flag; });
    ++steps;
  }
  // Counts before it waits, so starting it already gives one step and each later frame adds one.
  Routine everyFrame() {
    while (true) {
      ++steps;
      co_await nextFrame();
    }
  }
  // Does not wait for the child: it ends one frame later while the child goes on.
  Routine parent() {
    startRoutine(everyFrame(), "child");
    co_await nextFrame();
  }
};

struct Fixture {
  Engine engine;
  Counter* counter = nullptr;
  // loadSceneNow builds the scene before it returns, so `counter` is set by the end of the
  // constructor. The builder captures `this`, so a Fixture must stay where it was made.
  Fixture() {
    Log::setEcho(false);
    engine.registerScene("S", [this](Scene&) { counter = GameObject::create("C")->addComponent<Counter>(); });
    engine.loadSceneNow("S");
  }
  // Frames until the counter moves, at most `limit`.
  int framesUntilStep(float dt, int limit = 1000) {
    // Measured from the current count, so steps made inside startRoutine are not mistaken for a
    // resumed frame.
    int start = counter->steps;
    for (int f = 1; f <= limit; ++f) {
      engine.tick(dt);
      if (counter->steps != start) return f;
    }
    return -1;
  }
};

struct TimedCase {
  float timeScale;
  float wait;
  int expectedFrames;  // at 50 fps; -1 = never
};

class TimedWait : public testing::TestWithParam<TimedCase> {};

TEST_P(TimedWait, CountsGameTime) {
  Fixture f;
  f.engine.clock().timeScale = GetParam().timeScale;
  f.counter->startRoutine(f.counter->waitSecondsThenCount(GetParam().wait));
  // The limit of 200 frames lies well above the longest expected wait of 100, so -1 here means no
  // step in 200 frames.
  EXPECT_EQ(f.framesUntilStep(0.02f, 200), GetParam().expectedFrames);
}

// At 0.02 s a frame, 1 s takes 50 frames; at half speed each frame adds 0.01 s of game time, so it
// takes 100. With the scale at 0 game time stands still, yet a wait of 0 still ends.
INSTANTIATE_TEST_SUITE_P(Scales, TimedWait,
                         testing::Values(TimedCase{1.0f, 1.0f, 50}, TimedCase{0.5f, 1.0f, 100},
                                         TimedCase{0.0f, 1.0f, -1},
                                         // A wait of 0 resumes on the next frame.
                                         TimedCase{1.0f, 0.0f, 1}, TimedCase{0.0f, 0.0f, 1}));

TEST(Routine, RealSecondsIgnoreTheTimeScale) {
  Fixture f;
  f.engine.clock().timeScale = 0.0f;
  struct R {
    // The counter comes in as a parameter because a coroutine keeps copies of its parameters; the
    // captures of a temporary lambda would be gone by the time it resumed.
    static Routine run(Counter* c) {
      co_await waitRealSeconds(0.1f);
      ++c->steps;
    }
  };
  f.counter->startRoutine(R::run(f.counter));
  // 0.1 s of real time at 0.02 s a frame is 5 frames, although game time is stopped.
  EXPECT_EQ(f.framesUntilStep(0.02f, 50), 5);
}

TEST(Routine, ConditionAlreadyTrueResumesNextFrame) {
  Fixture f;
  f.counter->flag = true;
  f.counter->startRoutine(f.counter->waitForFlag());
  // Even a condition that already holds suspends the routine once, so the caller never sees the
  // step inside startRoutine.
  EXPECT_EQ(f.counter->steps, 0);
  EXPECT_EQ(f.framesUntilStep(0.02f), 1);
}

TEST(Routine, ConditionWaitsUntilTrue) {
  Fixture f;
  f.counter->startRoutine(f.counter->waitForFlag());
  for (int i = 0; i < 5; ++i) f.engine.tick(0.02f);
  EXPECT_EQ(f.counter->steps, 0);
  f.counter->flag = true;
  f.engine.tick(0.02f);
  EXPECT_EQ(f.counter->steps, 1);
}

TEST(Routine, StartRunsToTheFirstWaitAtOnce) {
  Fixture f;
  f.counter->startRoutine(f.counter->everyFrame(), "loop");
  EXPECT_EQ(f.counter->steps, 1);
  f.engine.tick(0.02f);
  EXPECT_EQ(f.counter->steps, 2);
}

TEST(Routine, StopByName) {
  Fixture f;
  f.counter->startRoutine(f.counter->everyFrame(), "loop");
  f.engine.tick(0.02f);
  EXPECT_TRUE(f.counter->isRoutineRunning("loop"));
  f.counter->stopRoutine("loop");
  int before = f.counter->steps;
  f.engine.tick(0.02f);
  EXPECT_EQ(f.counter->steps, before);
  EXPECT_FALSE(f.counter->isRoutineRunning("loop"));
}

TEST(Routine, EndsWhenObjectIsDeactivatedOrDestroyed) {
  for (bool destroyIt : {false, true}) {
    Fixture f;
    f.counter->startRoutine(f.counter->everyFrame(), "loop");
    // Lets the destroyed case check the object's end without touching the raw counter pointer,
    // which no longer points to a live object after the tick.
    Ref<Counter> ref(f.counter);
    if (destroyIt) destroy(&f.counter->gameObject());
    else f.counter->gameObject().setActive(false);
    f.engine.tick(0.02f);
    if (!destroyIt) {
      // The one step is from startRoutine; the tick after hiding adds none.
      EXPECT_EQ(f.counter->steps, 1);
      // Showing the object again does not bring the routine back.
      f.counter->gameObject().setActive(true);
      f.engine.tick(0.02f);
      EXPECT_EQ(f.counter->steps, 1);
    } else {
      EXPECT_FALSE(ref);
    }
    // The routine has been removed from the engine, not just paused.
    EXPECT_EQ(f.engine.totalRoutineCount(), 0);
  }
}

TEST(Routine, KeepsRunningWhenOnlyTheBehaviourIsDisabled) {
  Fixture f;
  f.counter->startRoutine(f.counter->everyFrame(), "loop");
  f.counter->setEnabled(false);
  f.engine.tick(0.02f);
  // One step at the start and one from the tick: the routine depends on the object being active,
  // not on the behaviour being enabled.
  EXPECT_EQ(f.counter->steps, 2);
}

TEST(Routine, StartedFromARoutineRunsOnItsOwn) {
  Fixture f;
  f.counter->startRoutine(f.counter->parent(), "parent");
  EXPECT_EQ(f.counter->steps, 1);  // the child ran to its first wait inside the parent
  f.engine.tick(0.02f);
  f.engine.tick(0.02f);
  EXPECT_FALSE(f.counter->isRoutineRunning("parent"));
  EXPECT_TRUE(f.counter->isRoutineRunning("child"));
  // One step at the start plus one for each tick. The parent ended in the first tick, so the
  // second shows the child running without it.
  EXPECT_EQ(f.counter->steps, 3);
}

TEST(Routine, NotStartedOnAnInactiveObject) {
  Fixture f;
  f.counter->gameObject().setActive(false);
  // An id of 0 means that nothing was started. The body does not run even to its first wait, which
  // is why steps stays 0.
  EXPECT_EQ(f.counter->startRoutine(f.counter->everyFrame(), "loop"), 0u);
  EXPECT_EQ(f.counter->steps, 0);
  EXPECT_TRUE(Log::contains("Routine loop not started"));
}

TEST(Routine, InvokeRepeating) {
  Fixture f;
  int calls = 0;
  f.counter->invokeRepeating("tick", 0.1f, 0.1f, [&] { ++calls; });
  // 50 frames of 0.02 s make 1 s, so calls fall at 0.1, 0.2 and so on up to 1.0: ten, the last on
  // the final frame.
  for (int i = 0; i < 50; ++i) f.engine.tick(0.02f);  // 1 s
  EXPECT_EQ(calls, 10);
  f.counter->stopRoutine("tick");
  for (int i = 0; i < 50; ++i) f.engine.tick(0.02f);
  EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace bc
