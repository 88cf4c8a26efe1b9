/*
 * Turns changes of an object's activity into lifecycle hooks and hands its routines to the engine.
 * The awake hook runs at most once, and notifyEnabledState compares the wanted state with the last
 * one reported, so onEnable and onDisable alternate. Routine calls go through Engine::current();
 * without an engine they do nothing or report none running.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace bc {

Behaviour::~Behaviour() {
  if (Engine* e = Engine::current()) e->forgetBehaviour(this);
}

void Behaviour::onAttach() {
  if (Engine* e = Engine::current()) e->registerBehaviour(this);
}

void Behaviour::runAwake() {
  if (awoken) return;
  // Set before the hook runs, so a nested call during awake() returns at once.
  awoken = true;
  guarded(&gameObject(), "awake", [this] { awake(); });
}

void Behaviour::notifyEnabledState() {
  bool should = enabled_ && awoken && gameObject().activeInHierarchy() && !gameObject().isMarkedForDestroy();
  if (should == enabledNotified) return;
  // Stored before the callback, so a hook that changes the state again is compared with the new
  // value.
  enabledNotified = should;
  if (should) guarded(&gameObject(), "onEnable", [this] { onEnable(); });
  else guarded(&gameObject(), "onDisable", [this] { onDisable(); });
}

void Behaviour::onHierarchyActiveChanged(bool active) {
  if (active) {
    // Must come first: notifyEnabledState holds onEnable back until awoken is true.
    runAwake();
    notifyEnabledState();
  } else {
    notifyEnabledState();
    // Routines end when their object goes inactive.
    stopAllRoutines();
  }
}

bool Behaviour::checkWiring(std::string_view type, std::initializer_list<Wire> wires) const {
  bool all = true;
  for (const Wire& w : wires)
    if (!w.set) {
      logLine(std::string(type) + " on " + gameObject().path() + ": " + w.field + " is not set");
      all = false;
    }
  return all;
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  notifyEnabledState();
}

std::uint64_t Behaviour::startRoutine(Routine routine, std::string_view name) {
  Engine* e = Engine::current();
  Routine::Handle h = routine.release();
  if (!h) return 0;
  if (!e || !gameObject().activeInHierarchy() || gameObject().isMarkedForDestroy()) {
    logLine("Routine " + std::string(name.empty() ? "(unnamed)" : name) + " not started: " + gameObject().name() +
            " is inactive");
    // The Routine gave up its handle in release() and the engine never receives it here, so the
    // coroutine frame would leak without this.
    h.destroy();
    return 0;
  }
  return e->addRoutine(this, h, name);
}

void Behaviour::stopRoutine(std::string_view name) {
  if (Engine* e = Engine::current()) e->stopRoutines(this, name);
}
void Behaviour::stopRoutine(std::uint64_t id) {
  if (Engine* e = Engine::current()) e->stopRoutine(this, id);
}
void Behaviour::stopAllRoutines() {
  if (Engine* e = Engine::current()) e->stopAllRoutines(this);
}
bool Behaviour::isRoutineRunning(std::string_view name) const {
  Engine* e = Engine::current();
  return e && e->isRoutineRunning(this, name);
}
int Behaviour::runningRoutineCount() const {
  Engine* e = Engine::current();
  return e ? e->routineCount(this) : 0;
}

}  // namespace bc
