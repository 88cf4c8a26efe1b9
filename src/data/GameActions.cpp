#include "data/GameActions.h"

#include "platform/core/Engine.h"

namespace brine::actions {
namespace {
std::int64_t quietUntil = -1;
const bc::Engine* quietEngine = nullptr;

// Only this frame and the next can be asked for, so a page gone with an engine of its own (a
// test's earlier run, its frames counted higher) cannot quieten the next engine's game.
bool quiet() {
  const std::int64_t frame = bc::Time::frameCount();
  return bc::Engine::current() == quietEngine && (frame == quietUntil || frame + 1 == quietUntil);
}
}  // namespace

void quietThrough(std::int64_t frame) {
  quietUntil = frame;
  quietEngine = bc::Engine::current();
}

bool bindingPressed(const Binding& b) {
  const bc::Input& in = bc::input();
  return (b.key != bc::Key::None && in.keyDown(b.key)) || (b.button != bc::PadButton::Count && in.padButtonDown(b.button));
}

bool pressed(Action action) { return !quiet() && bindingPressed(ControlBindings::current().of(action)); }

bool held(Action action) {
  if (quiet()) return false;
  const Binding& b = ControlBindings::current().of(action);
  const bc::Input& in = bc::input();
  return (b.key != bc::Key::None && in.key(b.key)) || (b.button != bc::PadButton::Count && in.padButton(b.button));
}

float axis(Action action) {
  const Binding& b = ControlBindings::current().of(action);
  if (quiet() || b.axis == bc::PadAxis::Count) return 0.0f;
  return bc::input().padAxis(b.axis);
}

}  // namespace brine::actions
