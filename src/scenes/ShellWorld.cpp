#include "scenes/ShellWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "content/models/EnvironmentModels.h"
#include "content/models/MeshKit.h"
#include "content/models/SceneMotion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Widgets.h"

namespace brine {
namespace {

using models::rgb;

// Where the angler of the play scene stands, so the shell sees the same sea.
constexpr glm::vec3 kEye{552.0f, 26.2f, 331.0f};
constexpr float kFieldOfView = 60.0f;

// A fair morning sky with a few heaps of cloud: the one every shell screen shares.
bc::MaterialPtr shellSky() {
  static const bc::MaterialPtr sky = [] {
    auto m = std::make_shared<bc::Material>(bc::Shaders::Sky);
    m->name = "SkyShell";
    m->setColor("_SkyTint", {0.5f, 0.56f, 0.64f, 1.0f});
    m->setColor("_GroundColor", rgb(90, 110, 130));
    m->setFloat("_Exposure", 1.15f);
    m->setFloat("_CloudCover", 0.38f);
    m->setFloat("_CloudDark", 0.05f);
    m->setFloat("_CloudSeed", 31.0f);
    m->setFloat("_SunSize", 0.04f);
    m->setFloat("_Rotation", 0.0f);
    return m;
  }();
  return sky;
}

// The names of the flat art the world replaces: the backdrop (with its crests) and the painted
// sun and boat beside it.
bool isFlatArt(std::string_view name) { return name == "Backdrop" || name == "SunGlow" || name == "Sun" || name == "Boat"; }

}  // namespace

void ShellWorld::update() {
  if (const bc::RenderSystem* rs = bc::RenderSystem::current(); rs && !rs->readsFrame()) {
    setEnabled(false);  // nothing is drawn: nothing to build
    return;
  }
  if (!built_) {
    if (++frames_ < kFramesBefore) return;
    build();
    return;
  }
  fade_ += bc::Time::unscaledDeltaTime();
  const float k = fadeSeconds > 0.0f ? std::clamp(1.0f - fade_ / fadeSeconds, 0.0f, 1.0f) : 0.0f;
  for (std::size_t i = 0; i < flat_.size(); ++i)
    if (bc::Image* image = flat_[i].get()) image->color.a = alpha_[i] * k;
  if (k > 0.0f) return;
  // Faded out: switched off, so its full-screen fill costs nothing more.
  for (const auto& o : flatObjects_)
    if (bc::GameObject* flat = o.get()) flat->setActive(false);
  setEnabled(false);
}

void ShellWorld::gatherFlatArt() {
  for (const auto& child : gameObject().children()) {
    if (!isFlatArt(child->name())) continue;
    flatObjects_.emplace_back(child.get());
    std::vector<bc::Image*> found;
    child->getComponentsInChildren<bc::Image>(found, true);
    for (bc::Image* image : found) {
      flat_.emplace_back(image);
      alpha_.push_back(image->color.a);
    }
  }
}

void ShellWorld::build() {
  built_ = true;
  // Only a screen's own camera: a screen shown over the play scene (the store) keeps the flat
  // backdrop and leaves the play scene's camera and sky alone.
  bc::Camera* eye = bc::Camera::main();
  bc::Scene* scene = gameObject().scene();
  if (!eye || !scene || eye->gameObject().scene() != scene) return;
  gatherFlatArt();
  // Pitched so that the sea line falls where the backdrop drew it (the horizon is so far
  // that it lies on the eye's level).
  const float tanHalf = std::tan(glm::radians(kFieldOfView) * 0.5f);
  const float pitchDown = glm::degrees(std::atan((0.5f - horizon) * 2.0f * tanHalf));
  eye->fieldOfView = kFieldOfView;
  eye->clearFlags = bc::CameraClear::Skybox;
  eye->transform().setPosition(kEye);
  eye->transform().setEulerAngles({pitchDown, -90.0f, 0.0f});
  bc::RenderSettings::setSkybox(shellSky());
  bc::RenderSettings::setAmbient(rgb(120, 132, 146));

  bc::GameObject* world = bc::GameObject::create("ShellWorld", *scene);
  // A low sun ahead and to the right, so the glint lies on the water in view.
  bc::GameObject* sun = bc::GameObject::create("Sun", world);
  auto* light = sun->addComponent<bc::Light>();
  light->intensity = 0.85f;
  sun->transform().setEulerAngles({13.0f, 118.0f, 0.0f});
  models::swellSea(world, false);
  bc::GameObject* boat = models::meshObject(world, "Trawler", models::trawlerMesh());
  // Out to the left, side-on, as the painted one sat.
  boat->transform().setPosition({505.0f, 23.9f, 313.0f});
  boat->transform().setEulerAngles({0.0f, 12.0f, 0.0f});
  auto* bob = boat->addComponent<models::FloatBob>();
  bob->height = 0.3f;
  bob->period = 5.5f;
  bob->roll = 3.5f;
}

}  // namespace brine
