#pragma once
// The scene's directional light (the first enabled one counts) and the scene-wide sky.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace bc {

class Light : public Behaviour {
 public:
  Light();
  ~Light() override;
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  static Light* main();

 private:
  static std::vector<Light*>& all();
};

namespace RenderSettings {
// The sky drawn behind every camera that clears to the sky; null draws the clear colour.
void setSkybox(MaterialPtr sky);
Material* skybox();
const MaterialPtr& skyboxPtr();
void setAmbient(const glm::vec4& color);
glm::vec4 ambient();
}  // namespace RenderSettings

}  // namespace bc
