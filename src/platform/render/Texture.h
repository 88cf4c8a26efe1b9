#pragma once
// An RGBA8 picture in memory. Pictures in the UI (sprites) and textures of materials are both
// Textures; the renderer uploads one once and again whenever version() changes.
#include <cstdint>
#include <functional>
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

  // A picture that `paint` makes the first time its size or pixels are asked for (the
  // renderer's upload, say), so a run that draws nothing (headless) never pays for painting it.
  // It then holds what `paint` returned (a null one leaves it 1x1 white). Main thread only.
  static std::shared_ptr<Texture> paintedOnUse(std::string name, std::function<std::shared_ptr<Texture>()> paint);

  std::string name;
  int width() const {
    paintIfDue();
    return width_;
  }
  int height() const {
    paintIfDue();
    return height_;
  }
  std::vector<std::uint8_t>& pixels() {  // width * height * 4, rows top first
    paintIfDue();
    return pixels_;
  }
  const std::vector<std::uint8_t>& pixels() const {
    paintIfDue();
    return pixels_;
  }
  bool linearFilter = true;
  bool repeat = false;

  void markChanged() { ++version_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  void paintIfDue() const {
    if (paint_) paintNow();
  }
  void paintNow() const;

  // Filled in by paintNow for a picture painted on use, hence mutable.
  mutable int width_;
  mutable int height_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::function<std::shared_ptr<Texture>()> paint_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// Ids of textures destroyed since the last call; the renderer frees their GPU textures.
void takeReleasedTextureIds(std::vector<std::uint64_t>& out);

}  // namespace bc
