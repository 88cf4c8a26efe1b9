#pragma once
// A short message over everything at the bottom of the window ("Screenshot saved: …"), shown for
// a few seconds of real time and faded out. The runtime owns one; it draws after the game's UI.
#include <memory>
#include <string>

#include "platform/core/Input.h"
#include "platform/render/RenderFrame.h"

namespace bc {

class UiPainter;

class Toast {
 public:
  Toast();
  ~Toast();
  // Replaces any message still showing. The text is also logged, so headless runs see it.
  void show(std::string text, float seconds = 3.0f);
  void advance(float realSeconds);
  bool showing() const { return left_ > 0.0f; }
  const std::string& text() const { return text_; }
  void paint(RenderFrame& frame, const Screen& screen);

 private:
  std::string text_;
  float left_ = 0.0f;
  std::unique_ptr<UiPainter> painter_;  // made on first paint: the font is only needed in a window
};

}  // namespace bc
