/*
 * Gives each picture an id from one shared counter and records that id when the picture dies, so
 * whoever holds GPU copies by id can collect the dead ones through takeReleasedTextureIds.
 */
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

std::shared_ptr<Texture> Texture::paintedOnUse(std::string name, std::function<std::shared_ptr<Texture>()> paint) {
  auto texture = std::make_shared<Texture>(0, 0);
  texture->name = std::move(name);
  texture->paint_ = std::move(paint);
  return texture;
}

void Texture::paintNow() const {
  // A moved-from function may still test as set, so paint_ is cleared by hand, and before the
  // call: a size query on this texture during painting then cannot start it again.
  const auto paint = std::move(paint_);
  paint_ = nullptr;
  std::shared_ptr<Texture> made = paint();
  if (!made) {
    width_ = height_ = 1;
    pixels_.assign(4, 255);
    return;
  }
  width_ = made->width();
  height_ = made->height();
  pixels_ = std::move(made->pixels());
}

Texture::~Texture() {
  released().add(id_);
}

void takeReleasedTextureIds(std::vector<std::uint64_t>& out) {
  released().takeAll(out);
}

}  // namespace bc
