/*
 * Swaps queued completions out under the lock and runs them after releasing it, so a completion
 * can post more without deadlocking.
 */
#include "platform/core/CompletionQueue.h"

#include "platform/core/Guard.h"

namespace bc {

std::size_t CompletionQueue::drain() {
  {
    std::lock_guard lock(mutex_);
    running_.swap(pending_);
  }
  std::size_t n = running_.size();
  for (auto& completion : running_) guarded(nullptr, "main-thread completion", completion);
  running_.clear();
  return n;
}

CompletionQueue& mainThreadQueue() {
  static CompletionQueue queue;
  return queue;
}

}  // namespace bc
