#pragma once
// Ids of GPU-backed resources (meshes, textures) freed since the renderer last asked, so it can
// free their buffers. Thread-safe: resources may die on any thread.
#include <cstdint>
#include <mutex>
#include <vector>

namespace bc {

class ReleasedIds {
 public:
  void add(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    ids_.push_back(id);
  }
  void takeAll(std::vector<std::uint64_t>& out) {
    std::lock_guard lock(mutex_);
    out.insert(out.end(), ids_.begin(), ids_.end());
    ids_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::uint64_t> ids_;
};

}  // namespace bc
