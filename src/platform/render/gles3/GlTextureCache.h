#pragma once
// GPU copies of Textures, keyed by texture id; refreshed in place when the version changes and
// freed when the Texture is destroyed (takeReleasedTextureIds). A texture that cannot be
// uploaded (bad size) draws as white, with one log line.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace bc {

class GlTextureCache {
 public:
  explicit GlTextureCache(std::uint64_t& objectsCreated);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for `texture` (white for null); `mipmaps` asks for a mip chain (pictures on
  // meshes seen at a distance).
  GLuint get(const Texture* texture, bool mipmaps);
  GLuint white() const { return white_; }
  void releaseDestroyed();
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
    bool linear = true;
    bool repeat = false;
    bool mipmaps = false;
    bool broken = false;
  };
  void upload(const Texture& texture, Entry& e, bool mipmaps);
  void applySampling(const Texture& texture, Entry& e);

  std::uint64_t& created_;
  GLuint white_ = 0;
  GLint maxSize_ = 2048;
  std::unordered_map<std::uint64_t, Entry> textures_;
  std::vector<std::uint64_t> released_;
};

}  // namespace bc
