#include "platform/render/Texture.h"

#include <atomic>
#include <mutex>

namespace bc {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
// Never destroyed: textures held by static caches die after every other static.
std::mutex& releasedMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<std::uint64_t>& released() {
  static auto* ids = new std::vector<std::uint64_t>;
  return *ids;
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 255), id_(nextTextureId++) {}

Texture::~Texture() {
  std::lock_guard lock(releasedMutex());
  released().push_back(id_);
}

void takeReleasedTextureIds(std::vector<std::uint64_t>& out) {
  std::lock_guard lock(releasedMutex());
  out.insert(out.end(), released().begin(), released().end());
  released().clear();
}

}  // namespace bc
