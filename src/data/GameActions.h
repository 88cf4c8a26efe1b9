#pragma once
// The game's actions as the player works them this frame: each through its key or its gamepad
// button (ControlBindings), the reel's axes through the pad. The play scene and the menus read
// these rather than raw keys, so a rebinding holds everywhere at once.
#include <cstdint>

#include "data/ControlBindings.h"

namespace brine::actions {

bool pressed(Action action);  // this frame, by key or pad button
bool held(Action action);
// The reel's axis as the pad reads it (sticks -1..1, triggers 0..1); 0 with no pad.
float axis(Action action);

// Whether this binding's key or pad button went down this frame (pages that read raw input,
// such as the controls page, while the actions are quiet).
bool bindingPressed(const Binding& binding);

// While a page over the scene takes the player's input (the controls page), the actions read as
// untouched up to and including `frame`: this frame or the next, asked for again each frame.
void quietThrough(std::int64_t frame);

}  // namespace brine::actions
