#include "platform/services/BackgroundWorker.h"

namespace bc {

BackgroundWorker::~BackgroundWorker() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    left.swap(jobs_);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (Job& job : left) job(true);
}

void BackgroundWorker::post(Job job) {
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
      queued = true;
    }
  }
  if (!queued) {
    job(true);  // posted while the worker is being torn down
    return;
  }
  wake_.notify_one();
}

void BackgroundWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job(false);
    // Whatever the job captured is released before the worker sleeps again.
    job = nullptr;
    lock.lock();
  }
}

}  // namespace bc
