#include "platform/runtime/SdlInput.h"

#include "platform/core/Log.h"

namespace bc {

SdlInput::SdlInput() {
  sensorsStarted_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;  // counted: the destructor gives it back
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      accelerometer_ = SDL_SensorOpen(i);
      if (accelerometer_) logLine("Accelerometer: " + std::string(SDL_SensorGetDeviceName(i) ? SDL_SensorGetDeviceName(i) : "sensor"));
      break;
    }
}

SdlInput::~SdlInput() {
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (sensorsStarted_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

Key SdlInput::translate(SDL_Keycode k) {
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
        if (input.multiTouchEnabled) input.fingerEvent(id + 1, p, phase);
      }
      return true;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) input.keyPress(translate(e.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      input.keyRelease(translate(e.key.keysym.sym));
      return true;
    case SDL_TEXTINPUT:
      input.addText(e.text.text);
      return true;
    default: return false;
  }
}

void SdlInput::pollSensors(Input& input) {
  if (!accelerometer_) return;
  float data[3] = {0, 0, 0};
  if (SDL_SensorGetData(accelerometer_, data, 3) == 0) {
    // SDL reports m/s^2; the game expects units of g, like a phone's tilt reading.
    input.setAcceleration(glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY);
  }
}

}  // namespace bc
