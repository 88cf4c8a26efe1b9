#pragma once
// The desktop window: SDL2 with an OpenGL ES 3 (or desktop GL 3.3 core) context and the GLES 3
// renderer.
#include <memory>
#include <string>

#include "platform/runtime/GameWindow.h"

namespace bc {
std::unique_ptr<GameWindow> openGlesWindow(const WindowPlacement& placement, std::string& error);
}
