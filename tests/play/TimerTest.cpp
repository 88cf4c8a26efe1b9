/*
 * Runs a Timer frame by frame in a bare engine, with a plain label and no play scene, and checks
 * how it counts, stops, resumes and ends. Each test builds its own Clock, so the timer starts from
 * its defaults, and 60 frames make one second of game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayWorld.h"
#include "play/Timer.h"
#include "platform/ui/Widgets.h"

namespace brine::playtest {
namespace {

// The world is the first member, so the engine is up before the constructor body creates the label
// and the timer.
struct Clock {
  PlayWorld world;
  Timer* timer = nullptr;
  bc::Text* label = nullptr;
  Clock() {
    label = bc::GameObject::create("Label")->addComponent<bc::Text>();
    timer = bc::GameObject::create("timerObject")->addComponent<Timer>();
    timer->timerText = label;
  }
};

TEST(Timer, CountsDownAndStopsAtZeroShowingNoNegativeTime) {
  Clock c;
  c.timer->StartTimer(2.0f);
  std::vector<std::string> labels;
  // 150 frames are 2.5 s, half a second past the end. Only changes of the label are kept, so a
  // negative time would show as an extra entry.
  for (int i = 0; i < 150; ++i) {
    c.world.frames(1);
    if (labels.empty() || labels.back() != c.label->text) labels.push_back(c.label->text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"00:02", "00:01", "00:00"}));
  EXPECT_FALSE(c.timer->canStart);
  EXPECT_TRUE(c.timer->isOverPanelActive);
  EXPECT_LE(c.timer->timeLeft, 0.0f);
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 0.0f);
  int gameOvers = 0;
  for (const auto& line : bc::Log::lines()) gameOvers += line == "GameOver";
  EXPECT_EQ(gameOvers, 1);
  // Running out set the time scale to 0 through a static call, so it is put back for whatever runs
  // next.
  bc::Time::setTimeScale(1.0f);
}

TEST(Timer, StartsStoppedAndStartedWithNothingLeftNeverCounts) {
  Clock c;
  c.world.frames(30);
  EXPECT_FLOAT_EQ(c.timer->timeLeft, 60.0f);
  EXPECT_TRUE(c.label->text.empty());
  c.timer->StartTimer(0.0f);
  c.world.frames(30);
  EXPECT_FLOAT_EQ(c.timer->timeLeft, 0.0f);
  EXPECT_FALSE(bc::Log::contains("GameOver"));
  EXPECT_FLOAT_EQ(bc::Time::timeScale(), 1.0f);
}

TEST(Timer, StopAndResumeKeepTheTimeLeft) {
  Clock c;
  c.timer->StartTimer(30.0f);
  c.world.frames(60);
  c.timer->StopTimer();
  const float left = c.timer->timeLeft;
  c.world.frames(120);
  EXPECT_FLOAT_EQ(c.timer->timeLeft, left);
  c.timer->ResumeTimer();
  c.world.frames(60);
  EXPECT_NEAR(c.timer->timeLeft, left - 1.0f, 1e-3f);
}

TEST(Timer, TheFirstLevelsLessonKeepsTheClockStill) {
  Clock c;
  bc::GameObject* lesson = bc::GameObject::create("tutorialController");
  lesson->addComponent<TutorialController>();
  ASSERT_TRUE(TutorialController::instance);
  c.timer->StartTimer(10.0f);
  // Neither call gets past the lesson: the time left stays at the initial 60, not the 10 passed
  // in.
  c.timer->ResumeTimer();
  c.world.frames(60);
  EXPECT_FALSE(c.timer->canStart);
  EXPECT_FLOAT_EQ(c.timer->timeLeft, 60.0f);
}

}  // namespace
}  // namespace brine::playtest
