#pragma once
// The one way the engine calls into game code: behaviour hooks, routines, contact callbacks,
// scene-loaded listeners, widget listeners, animation events and main-thread completions all run
// through guarded(). An exception becomes one log line naming the object and the callback, and
// the frame goes on: nothing a game callback throws leaves Engine::tick.
#include <exception>
#include <string_view>

#include "platform/core/GameObject.h"

namespace bc {

// Logs "Error in CALLBACK of PATH: WHAT" ("Error in CALLBACK: WHAT" without an object).
void reportCallbackError(const Ref<GameObject>& object, std::string_view callback, std::string_view what);

// Runs fn(); returns false when it threw. `object` may be null (a completion has no object).
template <typename Fn>
bool guarded(GameObject* object, std::string_view callback, Fn&& fn) {
  // A handle, not the pointer: the callback may have destroyed the object by the time it throws.
  Ref<GameObject> who(object);
  try {
    fn();
    return true;
  } catch (const std::exception& ex) {
    reportCallbackError(who, callback, ex.what());
  } catch (...) {
    reportCallbackError(who, callback, "unknown exception");
  }
  return false;
}

}  // namespace bc
