#include "platform/render/Texture.h"

#include "platform/geometry/ReleasedIds.h"

#include <atomic>

namespace bc {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
// Never destroyed: textures held by static caches die after every other static.
ReleasedIds& released() {
  static auto* ids = new ReleasedIds;
  return *ids;
}
}  // namespace

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 255), id_(nextTextureId++) {}

Texture::~Texture() {
  released().add(id_);
}

void takeReleasedTextureIds(std::vector<std::uint64_t>& out) {
  released().takeAll(out);
}

}  // namespace bc
