/*
 * Keeps one GL texture per Texture id and hands out its name, uploading on demand. get() is the
 * way in: it makes the entry, calls upload() when the version or the need for mipmaps has changed,
 * and applySampling() when only filter or wrap differ. releaseDestroyed() has to be called
 * regularly, or textures of destroyed pictures stay in GL's memory. The GL context must be current
 * for the constructor, the destructor and these calls.
 */
#include "platform/render/gles3/GlTextureCache.h"

#include <string>

#include "platform/core/Log.h"

namespace bc {

GlTextureCache::GlTextureCache(std::uint64_t& objectsCreated) : created_(objectsCreated) {
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  ++created_;
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::get(const Texture* texture, bool mipmaps) {
  if (!texture) return white_;
  auto [it, inserted] = textures_.try_emplace(texture->id());
  Entry& e = it->second;
  if (inserted) {
    glGenTextures(1, &e.id);
    ++created_;
  }
  // Only the linear filter samples the chain, so a nearest-filtered texture gets none.
  bool wantsMips = mipmaps && texture->linearFilter;
  // A chain once made is kept: otherwise a picture used both on a mesh and in the UI would be
  // uploaded again each time the two alternate.
  if (e.version != texture->version() || (wantsMips && !e.mipmaps)) upload(*texture, e, wantsMips || e.mipmaps);
  if (e.broken) return white_;
  if (e.linear != texture->linearFilter || e.repeat != texture->repeat) applySampling(*texture, e);
  return e.id;
}

void GlTextureCache::upload(const Texture& texture, Entry& e, bool mipmaps) {
  const int w = texture.width(), h = texture.height();
  e.version = texture.version();
  bool fits = w > 0 && h > 0 && w <= maxSize_ && h <= maxSize_ &&
              texture.pixels().size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  if (!fits) {
    // The flag keeps the message to one until an upload succeeds and clears it.
    if (!e.broken) {
      logLine("Texture '" + texture.name + "' (" + std::to_string(w) + "x" + std::to_string(h) + ", " +
              std::to_string(texture.pixels().size()) + " bytes) cannot be uploaded; drawn white");
    }
    e.broken = true;
    return;
  }
  e.broken = false;
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // With size and chain unchanged, the existing storage is overwritten instead of being allocated
  // anew.
  if (w == e.width && h == e.height && mipmaps == e.mipmaps) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    e.width = w;
    e.height = h;
  }
  e.mipmaps = mipmaps;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  applySampling(texture, e);
}

// The entry remembers what was set, so get() can skip these calls while the texture's settings
// stay the same.
void GlTextureCache::applySampling(const Texture& texture, Entry& e) {
  e.linear = texture.linearFilter;
  e.repeat = texture.repeat;
  glBindTexture(GL_TEXTURE_2D, e.id);
  GLint minFilter = e.linear ? (e.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, e.linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = e.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTextureCache::releaseDestroyed() {
  released_.clear();
  takeReleasedTextureIds(released_);
  for (std::uint64_t id : released_) {
    auto it = textures_.find(id);
    // A destroyed texture that was not asked for here has no entry.
    if (it == textures_.end()) continue;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
  }
}

}  // namespace bc
