/*
 * Turns a failed callback into one log line, using the object's handle to tell a live object, a
 * destroyed one and none apart.
 */
#include "platform/core/Guard.h"

#include <string>

#include "platform/core/Log.h"

namespace bc {

void reportCallbackError(const Ref<GameObject>& object, std::string_view callback, std::string_view what) {
  std::string line = "Error in ";
  line += callback;
  if (GameObject* o = object.get()) line += " of " + o->path();
  else if (object.rawHandle().slot != 0) line += " of a destroyed object";
  line += ": ";
  line += what;
  logLine(line);
}

}  // namespace bc
