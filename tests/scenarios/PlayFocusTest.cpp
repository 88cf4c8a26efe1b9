// Switching away from the game (focus lost or window minimised) during a fight pauses it the way
// the pause button does and turns the sound down; coming back leaves it paused.
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "play/PlayRunner.h"
#include "platform/audio/AudioSystem.h"

namespace brine::playtest {
namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

float listenerGain() { return bc::AudioSystem::current()->backend().listenerGain(); }

TEST(PlayFocus, LosingTheWindowPausesTheFightAndComingBackDoesNotResumeIt) {
  for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(away == SDL_WINDOWEVENT_FOCUS_LOST ? "focus lost" : "minimised");
    PlayRunner r(4, "waitfor You are in Gameplay 10\n"
                    "wait 0.5\n"
                    "click throwButton\n"
                    "waitfor Start Scene Change 30\n"
                    "wait 1\n");
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.untilLogged("Start Scene Change", 40));
    r.seconds(0.5);
    GamePlay& g = *r.play();
    ASSERT_TRUE(g.clock()->canStart);
    ASSERT_FALSE(g.isPaused);
    const float gain = listenerGain();

    r.run.runtime->pushEvent(windowEvent(away));
    r.tick();
    EXPECT_TRUE(g.isPaused);
    EXPECT_TRUE(r.shown(g.pausePanel));
    EXPECT_FALSE(g.clock()->canStart);
    EXPECT_LT(listenerGain(), gain);
    const float held = g.clock()->timeLeft;
    r.seconds(2.0);
    EXPECT_FLOAT_EQ(g.clock()->timeLeft, held);

    r.run.runtime->pushEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    r.run.runtime->pushEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    r.seconds(1.0);
    EXPECT_TRUE(g.isPaused);
    EXPECT_TRUE(r.shown(g.pausePanel));
    EXPECT_FLOAT_EQ(g.clock()->timeLeft, held);
    EXPECT_FLOAT_EQ(listenerGain(), gain);
  }
}

TEST(PlayFocus, FocusLostWhilePausedChangesNothing) {
  PlayRunner r(4, "waitfor You are in Gameplay 10\n"
                  "wait 0.5\n"
                  "click pausebutton\n"
                  "wait 1\n");
  ASSERT_TRUE(r.until([&] { return r.play() && r.play()->isPaused; }, 10));
  r.run.runtime->pushEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  r.seconds(0.5);
  // Still paused once, not toggled back by a second press of the pause button.
  EXPECT_TRUE(r.play()->isPaused);
  EXPECT_TRUE(r.shown(r.play()->pausePanel));
}

}  // namespace
}  // namespace brine::playtest
