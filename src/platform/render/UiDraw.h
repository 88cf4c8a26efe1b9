#pragma once
// Paints the widget model: every active canvas (lowest sorting order first), each object in
// tree order, then the immediate UI pass's labels on top.
#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace bc {

// The player's text size: every Text widget's font size is multiplied by it (1 by default).
// Boxes keep their size, so a text that no longer fits shrinks as its shrinkToFit allows.
void setTextScale(float scale);
float textScale();

// The style `t` is drawn with in `box` this frame: its font size times the text scale, shrunk to
// fit the box when the text asks to. What the painter uses, so layout checks can measure it too.
TextStyle drawnTextStyle(const Font& font, const Text& t, const UiRectF& box);

void paintCanvases(UiSystem& ui, RenderFrame& frame, const Screen& screen);
void paintGuiLabels(RenderFrame& frame, const Screen& screen);

}  // namespace bc
