#pragma once
// An RGBA8 picture in memory. Pictures in the UI (sprites) and textures of materials are both
// Textures; the renderer uploads one once and again whenever version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bc {

class Texture {
 public:
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }  // width * height * 4, rows top first
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  bool linearFilter = true;
  bool repeat = false;

  void markChanged() { ++version_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// Ids of textures destroyed since the last call; the renderer frees their GPU textures.
void takeReleasedTextureIds(std::vector<std::uint64_t>& out);

}  // namespace bc
