/*
 * Holds one message and the seconds it has left. show() sets both, advance() counts the time down,
 * and paint() draws the text in a box until none is left, with sizes given for a window 720 pixels
 * high.
 */
#include "platform/runtime/Toast.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/UiPainter.h"

namespace bc {
namespace {
constexpr float kFadeSeconds = 0.4f;
}

// Defined here, where UiPainter is a complete type, as the unique_ptr's deletion requires.
Toast::Toast() = default;
Toast::~Toast() = default;

void Toast::show(std::string text, float seconds) {
  logLine(text);
  text_ = std::move(text);
  left_ = seconds;
}

void Toast::advance(float realSeconds) { left_ = std::max(0.0f, left_ - realSeconds); }

void Toast::paint(RenderFrame& frame, const Screen& screen) {
  if (!showing()) return;
  if (!painter_) painter_ = std::make_unique<UiPainter>();
  const float scale = static_cast<float>(screen.height) / 720.0f;
  // Full strength until 0.4 s remain, then fading: 0.1 s left gives 0.25.
  const float alpha = std::min(1.0f, left_ / kFadeSeconds);
  TextStyle style;
  style.size = 24.0f * scale;
  style.alignX = TextAlignX::Center;
  style.alignY = TextAlignY::Middle;
  style.wrap = true;
  const float maxWidth = static_cast<float>(screen.width) * 0.8f;
  const glm::vec2 textSize = painter_->font().measure(text_, style, maxWidth - 32.0f * scale);
  const float w = std::min(maxWidth, textSize.x + 40.0f * scale);
  const float h = textSize.y + 24.0f * scale;
  // At 1280x720 a 300x30 text gives a 340x54 box at (470, 626).
  const UiRectF box{(static_cast<float>(screen.width) - w) * 0.5f, static_cast<float>(screen.height) - h - 40.0f * scale, w, h};
  painter_->begin(frame);
  painter_->roundedRect(box, 12.0f * scale, UiPaint{glm::vec4(0.05f, 0.08f, 0.12f, 0.85f * alpha)});
  painter_->text(box, text_, style, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace bc
