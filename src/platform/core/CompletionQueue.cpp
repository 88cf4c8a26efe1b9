#include "platform/core/CompletionQueue.h"

namespace bc {
CompletionQueue& mainThreadQueue() {
  static CompletionQueue queue;
  return queue;
}
}  // namespace bc
