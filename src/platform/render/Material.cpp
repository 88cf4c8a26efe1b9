/*
 * Stores shader properties in separate vectors of key and value pairs for floats, colours and
 * textures. Setters and getters share a linear search: a setter overwrites the match or appends a
 * pair, so a key appears at most once per vector, and a getter returns its fallback, or null for
 * textures, when nothing matches.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace bc {
namespace {
// Atomic, so materials built on different threads still get distinct ids.
std::atomic<std::uint64_t> nextMaterialId{1};

// The returned pointer aims into the vector, so it must not be kept across an append, which may
// reallocate.
template <typename T>
T* find(std::vector<std::pair<std::string, T>>& list, std::string_view key) {
  for (auto& [k, v] : list)
    if (k == key) return &v;
  return nullptr;
}
template <typename T>
const T* find(const std::vector<std::pair<std::string, T>>& list, std::string_view key) {
  for (const auto& [k, v] : list)
    if (k == key) return &v;
  return nullptr;
}
}  // namespace

Material::Material(std::string_view shaderName) : shader(shaderName), id_(nextMaterialId++) {}

// Takes a fresh id instead of the source's; the texture pointers are copied, not the textures
// themselves.
Material::Material(const Material& other)
    : shader(other.shader),
      name(other.name),
      renderQueue(other.renderQueue),
      floats_(other.floats_),
      colors_(other.colors_),
      textures_(other.textures_),
      id_(nextMaterialId++) {}

void Material::setFloat(std::string_view key, float value) {
  if (float* f = find(floats_, key)) *f = value;
  else floats_.emplace_back(std::string(key), value);
}
float Material::getFloat(std::string_view key, float fallback) const {
  const float* f = find(floats_, key);
  return f ? *f : fallback;
}
bool Material::hasFloat(std::string_view key) const { return find(floats_, key) != nullptr; }

void Material::setColor(std::string_view key, const glm::vec4& value) {
  if (glm::vec4* c = find(colors_, key)) *c = value;
  else colors_.emplace_back(std::string(key), value);
}
glm::vec4 Material::getColor(std::string_view key, const glm::vec4& fallback) const {
  const glm::vec4* c = find(colors_, key);
  return c ? *c : fallback;
}
bool Material::hasColor(std::string_view key) const { return find(colors_, key) != nullptr; }

void Material::setTexture(std::string_view key, TexturePtr texture) {
  if (TexturePtr* t = find(textures_, key)) *t = std::move(texture);
  else textures_.emplace_back(std::string(key), std::move(texture));
}
// Null both for a key that was never set and for one set to a null texture.
const Texture* Material::getTexture(std::string_view key) const {
  const TexturePtr* t = find(textures_, key);
  return t ? t->get() : nullptr;
}

}  // namespace bc
