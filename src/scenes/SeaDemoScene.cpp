/*
 * Sets up a small stretch of sea from the play scene's water level, with no game logic. Both
 * public builders call buildSea with the name of an ocean, and it creates the camera, light, sky,
 * ocean, boat and buoy in one go. After that only the components act: CrateDropper keeps adding
 * crates through the same shape helper that made the buoy.
 */
#include "scenes/SeaDemoScene.h"

#include <memory>
#include <string_view>

#include "scenes/GamePlayScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "world/Boyant.h"
#include "world/Buoyancy.h"
#include "world/DestroyTimed.h"

namespace brine {
namespace {

bc::MaterialPtr solid(const glm::vec4& colour) {
  auto m = std::make_shared<bc::Material>(bc::Shaders::Standard);
  m->setColor("_Color", colour);
  return m;
}

// Position and scale are local, so they are world values only when `parent` is null.
bc::GameObject* shape(std::string_view name, bc::PrimitiveType type, const bc::MaterialPtr& material,
                      bc::GameObject* parent, const glm::vec3& at, const glm::vec3& scale) {
  bc::GameObject* o = bc::GameObject::create(name, parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalScale(scale);
  auto* r = o->addComponent<bc::MeshRenderer>();
  r->mesh = bc::Primitives::get(type);
  r->setMaterial(material);
  return o;
}

// Drops a floating crate into the water in front of the camera every couple of seconds.
class CrateDropper : public bc::Behaviour {
 public:
  // The centre of the drop area, to be set before the first drop, which comes a second after
  // start.
  glm::vec3 around{0.0f};
  void start() override {
    crate_ = solid({0.62f, 0.44f, 0.24f, 1.0f});
    invokeRepeating("drop", 1.0f, 2.2f, [this] { drop(); });
  }

 private:
  void drop() {
    // Falls from 6 above `around`, up to 4 to either side in x and 3 in z.
    const glm::vec3 at = around + glm::vec3(bc::Random::range(-4.0f, 4.0f), 6.0f, bc::Random::range(-3.0f, 3.0f));
    bc::GameObject* o = shape("Crate", bc::PrimitiveType::Cube, crate_, nullptr, at, glm::vec3(0.5f));
    o->addComponent<bc::BoxCollider>();
    o->addComponent<bc::RigidBody>()->setMass(0.3f);
    auto* floating = o->addComponent<Buoyancy>();
    floating->useFixedUpdate = true;
    floating->moreAccurate = true;
    floating->interpolation = 0;
    floating->magnitude = 10.0f;
    floating->dampCoeff = 0.8f;
    // Nothing here keeps a pointer to a crate, so each one has to carry its own removal.
    o->addComponent<DestroyTimed>()->time = 9.0f;
  }
  bc::MaterialPtr crate_;
};

void buildSea(std::string_view ocean) {
  bc::GameObject* camObj = bc::GameObject::create("Main Camera");
  auto* cam = camObj->addComponent<bc::Camera>();
  cam->isMainCamera = true;
  cam->farClip = 600.0f;
  // Near where the angler stands, looking out past the line's landing place to the boat.
  const float sea = playfield::kWaterLevel;
  // The camera sits 3.2 above the water and aims at a point on the surface about 26.5 away, a
  // downward tilt of roughly 7 degrees.
  camObj->transform().setPosition({541.0f, sea + 3.2f, 327.0f});
  camObj->transform().lookAt({515.0f, sea, 322.0f});

  auto* light = bc::GameObject::create("Directional Light");
  light->addComponent<bc::Light>();
  light->transform().setEulerAngles({35.0f, -40.0f, 0.0f});
  auto sky = std::make_shared<bc::Material>(bc::Shaders::Sky);
  sky->setColor("_SkyTint", {0.5f, 0.5f, 0.52f, 1.0f});
  sky->setFloat("_CloudCover", 0.45f);
  bc::RenderSettings::setSkybox(sky);

  bc::Resources::instantiate("Environment/" + std::string(ocean));
  bc::Resources::instantiate("Environment/fishingBoat");

  bc::GameObject* buoy = shape("Buoy", bc::PrimitiveType::Sphere, solid({0.9f, 0.25f, 0.1f, 1.0f}), nullptr,
                               {529.0f, sea, 331.0f}, glm::vec3(0.6f));
  buoy->addComponent<Boyant>()->buoyancy = 0.1f;
  // As a child of the buoy the pole moves with it and takes on its scale of 0.6, so the offset of
  // 0.9 puts it 0.54 above the buoy's centre.
  shape("Pole", bc::PrimitiveType::Cylinder, solid({0.95f, 0.95f, 0.9f, 1.0f}), buoy, {0.0f, 0.9f, 0.0f},
        {0.12f, 0.6f, 0.12f});

  bc::GameObject::create("Crates")->addComponent<CrateDropper>()->around = {527.0f, sea, 324.0f};
}

}  // namespace

void buildSeaDemoScene(bc::Scene&) { buildSea("OceanHeavy"); }
void buildCalmSeaDemoScene(bc::Scene&) { buildSea("OceanSmooth"); }

}  // namespace brine
