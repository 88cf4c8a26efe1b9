#pragma once
// Worker threads (HTTP, adverts) post completions here; the engine runs them on the main thread
// at step 2 of the frame. post() is the only thread-safe entry.
#include <functional>
#include <mutex>
#include <vector>

namespace bc {

class CompletionQueue {
 public:
  void post(std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(completion));
  }
  // Runs everything posted so far, in posting order, each inside the game-callback guard (a
  // throwing completion is a log line; the rest still run). Main thread only. Returns how many ran.
  std::size_t drain();
  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
};

// The process's queue, drained by the engine each frame.
CompletionQueue& mainThreadQueue();

}  // namespace bc
