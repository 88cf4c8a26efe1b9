#pragma once
// What the player does this frame, as the game reads it. The platform (SDL window or the script
// player) feeds events before frame step 3; the game reads state during the frame.
// Screen positions are window pixels from the bottom left, y up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace bc {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// Keys by the names scripts and the game use.
enum class Key : std::uint8_t {
  None, Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down, LeftControl, RightControl,
  LeftShift, RightShift, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X,
  Y, Z, Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F1, F11, F12, Count
};
Key keyFromName(std::string_view name);  // Key::None when unknown
std::string_view keyName(Key key);

// Gamepad buttons and axes by their position on a standard pad (A is the bottom face button).
enum class PadButton : std::uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
PadButton padButtonFromName(std::string_view name);  // PadButton::Count when unknown
std::string_view padButtonName(PadButton button);
PadAxis padAxisFromName(std::string_view name);      // PadAxis::Count when unknown
std::string_view padAxisName(PadAxis axis);

class Input {
 public:
  // --- game side ---
  bool pointerDown() const { return pointerDown_; }      // pressed this frame
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerUp() const { return pointerUp_; }          // released this frame
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
  bool multiTouchEnabled = false;
  bool key(Key k) const { return held_[static_cast<std::size_t>(k)]; }
  bool keyDown(Key k) const { return down_[static_cast<std::size_t>(k)]; }
  bool keyUp(Key k) const { return up_[static_cast<std::size_t>(k)]; }
  float scrollDelta() const { return scroll_; }
  // Gamepad: sticks in -1..1 (y up is positive), triggers in 0..1; all zero with no pad.
  bool padConnected() const { return padConnected_; }
  bool padButton(PadButton b) const { return padHeld_[static_cast<std::size_t>(b)]; }
  bool padButtonDown(PadButton b) const { return padDown_[static_cast<std::size_t>(b)]; }
  bool padButtonUp(PadButton b) const { return padUp_[static_cast<std::size_t>(b)]; }
  float padAxis(PadAxis a) const { return padAxes_[static_cast<std::size_t>(a)]; }
  glm::vec3 acceleration() const { return acceleration_; }
  const std::string& textTyped() const { return text_; }  // text entered this frame (UTF-8)
  // Whether the window has the keyboard focus (and is not minimised); the edges are this frame's.
  bool hasFocus() const { return focused_; }
  bool focusLost() const { return focusLost_; }
  bool focusGained() const { return focusGained_; }

  // --- platform side ---
  void beginFrame();  // clears the per-frame edges
  void pointerPress(glm::vec2 position);
  void pointerMove(glm::vec2 position);
  void pointerRelease(glm::vec2 position);
  void keyPress(Key k);
  void keyRelease(Key k);
  void addScroll(float delta) { scroll_ += delta; }
  void padPress(PadButton b);
  void padRelease(PadButton b);
  void setPadAxis(PadAxis a, float value);
  void setPadConnected(bool connected);  // a pad going away releases its buttons and axes
  void addText(std::string_view utf8) { text_ += utf8; }
  void setAcceleration(const glm::vec3& a) { acceleration_ = a; }
  void setFocus(bool focused);
  // Extra fingers from a touch screen (the primary pointer is finger 0).
  void fingerEvent(int fingerId, glm::vec2 position, TouchPhase phase);

 private:
  Touch* findTouch(int id);
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  glm::vec2 pointerPosition_{0.0f};
  std::vector<Touch> touches_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{}, down_{}, up_{};
  float scroll_ = 0.0f;
  bool padConnected_ = false;
  std::array<bool, static_cast<std::size_t>(PadButton::Count)> padHeld_{}, padDown_{}, padUp_{};
  std::array<float, static_cast<std::size_t>(PadAxis::Count)> padAxes_{};
  glm::vec3 acceleration_{0.0f};
  std::string text_;
  bool focused_ = true, focusLost_ = false, focusGained_ = false;
};

struct Screen {
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
};

}  // namespace bc
