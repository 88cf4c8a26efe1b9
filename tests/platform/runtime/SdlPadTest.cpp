// Game controllers through SDL, with SDL's virtual pads standing in for real ones: the first pad
// plugged in is the one the game hears, a second stays quiet until the first goes away, unplugging
// lets go of everything held, and the rumble reaches the pad's motors.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/runtime/SdlInput.h"

namespace bc {
namespace {

struct Motors {
  int calls = 0;
  Uint16 low = 0, high = 0;
};

int SDLCALL recordRumble(void* userdata, Uint16 low, Uint16 high) {
  auto* m = static_cast<Motors*>(userdata);
  ++m->calls;
  m->low = low;
  m->high = high;
  return 0;
}

class SdlPad : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    sdl_ = std::make_unique<SdlInput>();
  }
  void TearDown() override {
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    pump();
    sdl_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Plugs in a virtual pad with every standard button and axis; returns its joystick.
  SDL_Joystick* plug(const char* name, Motors* motors = nullptr) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = 15;
    desc.name = name;
    desc.userdata = motors;
    desc.Rumble = recordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    EXPECT_NE(j, nullptr) << SDL_GetError();
    pump();
    return j;
  }
  void unplug(SDL_Joystick* j) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(j);
    SDL_JoystickClose(j);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    pump();
  }
  void pump() {
    input.beginFrame();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_->handle(e, input, 720);
  }

  Input input;
  std::unique_ptr<SdlInput> sdl_;
};

TEST_F(SdlPad, TheFirstPadIsHeardAndTheNextTakesOverWhenItGoes) {
  Motors motors;
  SDL_Joystick* first = plug("First pad", &motors);
  SDL_Joystick* second = plug("Second pad");
  EXPECT_TRUE(input.padConnected());
  EXPECT_TRUE(Log::contains("Gamepad connected: First pad"));
  EXPECT_FALSE(Log::contains("Gamepad connected: Second pad"));

  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
  pump();
  EXPECT_TRUE(input.padButtonDown(PadButton::A));
  EXPECT_FALSE(input.padButton(PadButton::B)) << "the second pad is not the one in use";
  EXPECT_NEAR(input.padAxis(PadAxis::TriggerRight), 1.0f, 0.01f);
  EXPECT_NEAR(input.padAxis(PadAxis::LeftY), 1.0f, 0.01f);

  EXPECT_TRUE(sdl_->rumble(1.0f, 0.5f, 100));
  EXPECT_EQ(motors.calls, 1);
  EXPECT_EQ(motors.low, 65535);
  EXPECT_NEAR(motors.high, 32767, 1);

  // Unplugged with A held and the trigger down: both let go; the second pad takes over.
  unplug(first);
  EXPECT_FALSE(input.padButton(PadButton::A));
  EXPECT_TRUE(input.padButtonUp(PadButton::A));
  EXPECT_EQ(input.padAxis(PadAxis::TriggerRight), 0.0f);
  EXPECT_TRUE(Log::contains("Gamepad disconnected: First pad"));
  EXPECT_TRUE(Log::contains("Gamepad connected: Second pad"));
  EXPECT_TRUE(input.padConnected());

  unplug(second);
  EXPECT_FALSE(input.padConnected());
  EXPECT_FALSE(sdl_->rumble(1.0f, 1.0f, 100)) << "no pad, nothing to shake";
}

TEST(SdlPadValues, RawReadingsBecomeTheEnginesRanges) {
  struct Case {
    PadAxis axis;
    Sint16 raw;
    float expected;
  };
  for (const Case& c : {Case{PadAxis::LeftX, 32767, 1.0f}, Case{PadAxis::LeftX, -32768, -1.0f}, Case{PadAxis::RightY, 32767, -1.0f},
                        Case{PadAxis::TriggerLeft, 0, 0.0f}, Case{PadAxis::TriggerLeft, -5, 0.0f}, Case{PadAxis::TriggerRight, 32767, 1.0f}})
    EXPECT_FLOAT_EQ(SdlInput::axisValue(c.axis, c.raw), c.expected) << padAxisName(c.axis) << " " << c.raw;
  EXPECT_EQ(SdlInput::translate(SDL_CONTROLLER_BUTTON_START), PadButton::Start);
  EXPECT_EQ(SdlInput::translate(SDL_CONTROLLER_BUTTON_PADDLE1), PadButton::Count);
  EXPECT_EQ(SdlInput::translate(SDL_CONTROLLER_AXIS_TRIGGERLEFT), PadAxis::TriggerLeft);
}

}  // namespace
}  // namespace bc
