#pragma once
// A material: a shader name and named properties. Setting a property that already exists never
// allocates, so behaviours may write properties every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace bc {

// Shaders the renderer knows. Unknown names draw with "Standard".
namespace Shaders {
inline constexpr std::string_view Standard = "Standard";  // lit: _Color, _MainTex, _EmissionColor, vertex colour
inline constexpr std::string_view Unlit = "Unlit";        // _Color, _MainTex, vertex colour
inline constexpr std::string_view Transparent = "Transparent";  // unlit, alpha blended
inline constexpr std::string_view Sky = "Sky";            // procedural sky: _SkyTint, _GroundColor, _Rotation, _Exposure
inline constexpr std::string_view Water = "Water";        // animated sea with up to eight ripples
inline constexpr std::string_view Line = "Line";          // unlit lines and line strips: _Color
}  // namespace Shaders

// Render queues: lower draws first; from Transparent on, blended and back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Material {
 public:
  explicit Material(std::string_view shader = Shaders::Standard);
  Material(const Material& other);  // a copy is a new material (its own id)
  Material& operator=(const Material&) = delete;

  std::string shader;
  std::string name;
  int renderQueue = RenderQueue::Geometry;

  void setFloat(std::string_view key, float value);
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  bool hasFloat(std::string_view key) const;
  void setColor(std::string_view key, const glm::vec4& value);
  glm::vec4 getColor(std::string_view key, const glm::vec4& fallback = glm::vec4(1.0f)) const;
  bool hasColor(std::string_view key) const;
  void setTexture(std::string_view key, TexturePtr texture);
  const Texture* getTexture(std::string_view key) const;

  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }
  const std::vector<std::pair<std::string, TexturePtr>>& textures() const { return textures_; }

  std::uint64_t id() const { return id_; }

 private:
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  std::vector<std::pair<std::string, TexturePtr>> textures_;
  std::uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace bc
