#pragma once
// Paints the widget model: every active canvas (lowest sorting order first), each object in
// tree order, then the immediate UI pass's labels on top.
#include "platform/render/RenderFrame.h"
#include "platform/ui/UiSystem.h"

namespace bc {

void paintCanvases(UiSystem& ui, RenderFrame& frame, const Screen& screen);
void paintGuiLabels(RenderFrame& frame, const Screen& screen);

}  // namespace bc
