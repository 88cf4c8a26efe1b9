#pragma once
// One worker thread that runs slow jobs (network, password hashing) in the order they were
// posted, so a client's requests never overtake each other. The thread starts with the first job.
// A job gets cancelled = true instead of being run when the worker is destroyed before reaching
// it; it should then only post its "cancelled" completion.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace bc {

class BackgroundWorker {
 public:
  using Job = std::function<void(bool cancelled)>;

  BackgroundWorker() = default;
  // Waits for the job being run to end (clients interrupt their transfers first) and cancels
  // the ones still waiting.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void post(Job job);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace bc
