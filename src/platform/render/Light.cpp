/*
 * Keeps a registry of constructed lights, from which the first active one is picked as the main
 * light, and holds the sky material and ambient colour as file-level state.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace bc {

std::vector<Light*>& Light::all() {
  static auto* list = new std::vector<Light*>;  // outlives every component
  return *list;
}
Light::Light() { all().push_back(this); }
Light::~Light() { std::erase(all(), this); }
// Scans in construction order, so the earliest built light wins when several are enabled.
Light* Light::main() {
  for (Light* l : all())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

namespace RenderSettings {
namespace {
MaterialPtr gSky;
glm::vec4 gAmbient{0.35f, 0.40f, 0.48f, 1.0f};
}  // namespace
void setSkybox(MaterialPtr sky) { gSky = std::move(sky); }
Material* skybox() { return gSky.get(); }
const MaterialPtr& skyboxPtr() { return gSky; }
void setAmbient(const glm::vec4& c) { gAmbient = c; }
glm::vec4 ambient() { return gAmbient; }
}  // namespace RenderSettings

}  // namespace bc
