/*
 * Feeds SDL's events and sensor readings into the engine's Input. handle() receives one event at a
 * time, turns its positions and codes into the engine's own through translate() and axisValue(),
 * and pushes the result on; pollSensors() instead reads the accelerometer when called. The
 * constructor starts the subsystems, but a pad is opened only once its added event reaches
 * handle(). openPad() and closePad() change pad_ and padId_ together, and button and axis events
 * are matched against padId_ so that a single pad drives the game.
 */
#include "platform/runtime/SdlInput.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace bc {

// Neither subsystem is required. A failed start leaves its flag false, and the destructor then
// skips the matching quit.
SdlInput::SdlInput() {
  sensorsStarted_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;  // counted: the destructor gives it back
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      accelerometer_ = SDL_SensorOpen(i);
      if (accelerometer_) logLine("Accelerometer: " + std::string(SDL_SensorGetDeviceName(i) ? SDL_SensorGetDeviceName(i) : "sensor"));
      // The search ends at the first accelerometer even when it fails to open; accelerometer_ is
      // then null and pollSensors() does nothing.
      break;
    }
  // Pads already plugged in arrive as CONTROLLERDEVICEADDED events, like those plugged in later.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!padsStarted_) logLine(std::string("Gamepads unavailable: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  // Each device is closed before its subsystem is given back, since quitting may free what the
  // handle points to.
  if (pad_) SDL_GameControllerClose(pad_);
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (sensorsStarted_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

PadButton SdlInput::translate(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return PadButton::Count;  // paddles, touchpad, misc: no role in the game
  }
}

PadAxis SdlInput::translate(SDL_GameControllerAxis a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
    default: return PadAxis::Count;
  }
}

float SdlInput::axisValue(PadAxis a, Sint16 raw) {
  if (a == PadAxis::TriggerLeft || a == PadAxis::TriggerRight) return std::max(0, static_cast<int>(raw)) / 32767.0f;
  // The raw range is lopsided, -32768 to 32767, so the floor of -32767 keeps a stick within -1..1:
  // LeftY at -32768 becomes -1 and is flipped to 1, fully up. Triggers have no negative half, so
  // above a negative reading counts as 0.
  const float v = std::max(-32767, static_cast<int>(raw)) / 32767.0f;
  // SDL's sticks read y down; the engine's screen space is y up.
  return a == PadAxis::LeftY || a == PadAxis::RightY ? -v : v;
}

void SdlInput::openPad(int deviceIndex, Input& input) {
  if (pad_ || !SDL_IsGameController(deviceIndex)) return;  // the first pad keeps the role
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    logLine(std::string("Gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  pad_ = pad;
  // Button, axis and removal events name the pad by this instance id, not by the device index used
  // to open it.
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  const char* name = SDL_GameControllerName(pad);
  logLine("Gamepad connected: " + std::string(name ? name : "unnamed pad"));
  input.setPadConnected(true);
}

void SdlInput::closePad(SDL_JoystickID id, Input& input) {
  if (!pad_ || id != padId_) return;
  const char* name = SDL_GameControllerName(pad_);
  logLine("Gamepad disconnected: " + std::string(name ? name : "unnamed pad"));
  SDL_GameControllerClose(pad_);
  // Cleared before the loop below, because openPad() returns at once while pad_ is set. The loop
  // ends with the first pad that opens; if none does, padId_ stays -1.
  pad_ = nullptr;
  padId_ = -1;
  input.setPadConnected(false);  // lets go of whatever the pad held
  // Another pad still plugged in takes over.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) openPad(i, input);
}

bool SdlInput::rumble(float low, float high, std::uint32_t milliseconds) {
  if (!pad_) return false;
  // Clamping comes first because converting an out-of-range float to Uint16 is undefined. 0.5
  // gives 32767, the fraction being cut off.
  auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  return SDL_GameControllerRumble(pad_, strength(low), strength(high), milliseconds) == 0;
}

Key SdlInput::translate(SDL_Keycode k) {
  // Relies on Key::A to Key::Z standing in alphabetical order without gaps, as SDL's letter codes
  // do: SDLK_c is SDLK_a + 2, so it yields Key::A + 2. The digits below need the same of Key::Num0
  // onwards.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_F1: return Key::F1;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    default: return Key::None;
  }
}

// True means the event type is known here, even when the event itself is ignored, such as a right
// click or another pad's button.
bool SdlInput::handle(const SDL_Event& e, Input& input, int h) {
  // SDL positions are from the top left; the engine's screen space is from the bottom left.
  auto flip = [h](float x, float y) { return glm::vec2(x, static_cast<float>(h) - y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      input.pointerPress(flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      input.pointerRelease(flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // No button is checked here, so the pointer also moves while nothing is pressed.
      input.pointerMove(flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEWHEEL:
      input.addScroll(static_cast<float>(e.wheel.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are normalized to the window.
      int w = 0, wh = 0;
      if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &wh);
      else SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &wh);
      float scaleY = static_cast<float>(h);
      // Scales the window's width to the units of h, which may differ from SDL's window size. With
      // a 1280x720 window and h = 1440, scaleX is 1280 * 1440 / 720 = 2560, so a finger at (0.5,
      // 0.25) lands at (1280, 1080). A zero window height uses h for both axes instead of dividing
      // by zero.
      float scaleX = wh > 0 ? static_cast<float>(w) * scaleY / static_cast<float>(wh) : scaleY;
      glm::vec2 p(e.tfinger.x * scaleX, scaleY - e.tfinger.y * scaleY);
      int id = static_cast<int>(e.tfinger.fingerId);
      // The first finger is the pointer; SDL also sends it as a touch-mouse event, which is skipped.
      if (id == 0 || input.touchCount() == 0) {
        if (e.type == SDL_FINGERDOWN) input.pointerPress(p);
        else if (e.type == SDL_FINGERMOTION) input.pointerMove(p);
        else input.pointerRelease(p);
      } else {
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        // With multi-touch off the finger is dropped, though the event still counts as handled.
        if (input.multiTouchEnabled) input.fingerEvent(id + 1, p, phase);
      }
      return true;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is dropped so a held key is pressed once. A key without a mapping goes in as
      // Key::None.
      if (!e.key.repeat) input.keyPress(translate(e.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      input.keyRelease(translate(e.key.keysym.sym));
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      openPad(e.cdevice.which, input);  // a device index
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      closePad(e.cdevice.which, input);  // an instance id
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // While no pad is open padId_ is -1, which SDL gives to no joystick, so nothing passes.
      if (e.cbutton.which != padId_) return true;  // a second pad stays quiet
      const PadButton b = translate(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (b == PadButton::Count) return true;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) input.padPress(b);
      else input.padRelease(b);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != padId_) return true;
      const PadAxis a = translate(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      if (a != PadAxis::Count) input.setPadAxis(a, axisValue(a, e.caxis.value));
      return true;
    }
    case SDL_TEXTINPUT:
      input.addText(e.text.text);
      return true;
    default: return false;
  }
}

void SdlInput::pollSensors(Input& input) {
  if (!accelerometer_) return;
  float data[3] = {0, 0, 0};
  // A failed read leaves the last acceleration in place.
  if (SDL_SensorGetData(accelerometer_, data, 3) == 0) {
    // SDL reports m/s^2; the game expects units of g, like a phone's tilt reading.
    input.setAcceleration(glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY);
  }
}

}  // namespace bc
