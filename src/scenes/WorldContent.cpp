#include "scenes/WorldContent.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "content/models/EnvironmentModels.h"
#include "content/models/MeshKit.h"
#include "scenes/GamePlayScene.h"
#include "content/sounds/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/ocean/Ocean.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "shell/AudioController.h"
#include "world/BoatController.h"
#include "world/IdleHelm.h"
#include "world/Buoyancy.h"
#include "world/CollisionScript.h"
#include "world/FpsDisplay.h"
#include "world/SeaCalm.h"

namespace brine {
namespace {

using models::rgb;

struct SeaLook {
  glm::vec4 shallow;  // seen at a glancing angle
  glm::vec4 deep;     // seen straight down
  int tilesAcross;
  float horizonDip;  // how far below the sea level the far water lies, under the wave troughs
};

// Beyond the block of waves the sea goes on flat to the far plane: a square ring whose hole sits
// just inside the block's edge, kept centred on the block as it follows the camera.
class SeaHorizon : public bc::Behaviour {
 public:
  bc::Ref<bc::Ocean> ocean;
  float dip = 0.5f;

  void lateUpdate() override {
    bc::Ocean* sea = ocean.get();
    const bc::Camera* eye = bc::Camera::main();
    if (!sea || !eye) return;
    // The ocean has already placed its block for this frame: on the sample nearest the camera.
    const float cell = sea->surface().cellSize();
    const glm::vec3 local = eye->transform().position() - sea->transform().position();
    transform().setLocalPosition({std::round(local.x / cell) * cell, -dip, std::round(local.z / cell) * cell});
  }
};

std::shared_ptr<bc::Mesh> horizonRing(float inner, float outer) {
  auto mesh = std::make_shared<bc::Mesh>();
  mesh->name = "SeaHorizon";
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const float* c : corners) mesh->positions.emplace_back(c[0] * outer, 0.0f, c[1] * outer);
  for (const float* c : corners) mesh->positions.emplace_back(c[0] * inner, 0.0f, c[1] * inner);
  mesh->normals.assign(mesh->positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
  mesh->subMeshes.resize(1);
  for (std::uint32_t k = 0; k < 4; ++k) {
    const std::uint32_t next = (k + 1) % 4;
    mesh->subMeshes[0].indices.insert(mesh->subMeshes[0].indices.end(), {k, 4 + k, 4 + next, k, 4 + next, next});
  }
  mesh->markChanged();
  return mesh;
}

bc::MaterialPtr waterMaterial(const SeaLook& look) {
  auto m = std::make_shared<bc::Material>(bc::Shaders::Water);
  m->name = "Water";
  m->setColor("_Color", look.shallow);
  m->setColor("_DeepColor", look.deep);
  // The mesh already carries the waves; the shader's own swell would lift it twice.
  m->setFloat("_SwellHeight", 0.0f);
  m->setFloat("_RippleWidth", 1.0f);
  return m;
}

bc::GameObject* buildOcean(bc::GameObject* parent, std::string_view name, const bc::OceanSettings& settings,
                           const SeaLook& look) {
  bc::GameObject* o = bc::GameObject::create(name, parent);
  // The play scene's sea level; the waves' layout in x and z does not matter.
  o->transform().setPosition({0.0f, playfield::kWaterLevel, 0.0f});
  auto* ocean = o->addComponent<bc::Ocean>();
  ocean->configure(settings);
  ocean->meshTiles = look.tilesAcross;
  o->addComponent<bc::MeshRenderer>()->setMaterial(waterMaterial(look));
  // A trigger under the whole visible sea: whatever falls in starts a ripple, nothing is held up.
  auto* water = o->addComponent<bc::BoxCollider>();
  water->isTrigger = true;
  water->size = {2000.0f, 2.0f, 2000.0f};
  water->center = {0.0f, -1.0f, 0.0f};
  auto* ripples = o->addComponent<CollisionScript>();
  ripples->magnitudeDivider = 0.03f;
  ripples->speedWaveSpread = 0.04f;

  bc::GameObject* far = bc::GameObject::create("Horizon", o);
  const float blockHalf = 0.5f * static_cast<float>(look.tilesAcross) * settings.tileSize;
  auto* farRenderer = far->addComponent<bc::MeshRenderer>();
  farRenderer->mesh = horizonRing(blockHalf - 2.0f * settings.tileSize / static_cast<float>(settings.gridSize), 950.0f);
  bc::MaterialPtr farMaterial = waterMaterial(look);
  farMaterial->setFloat("_Cull", 0.0f);
  farRenderer->setMaterial(farMaterial);
  auto* horizon = far->addComponent<SeaHorizon>();
  horizon->ocean = ocean;
  horizon->dip = look.horizonDip;
  auto* calm = o->addComponent<SeaCalm>();
  calm->waters = {o->getComponent<bc::MeshRenderer>(), farRenderer};
  return o;
}

// Plays the motor's putter unless the player has switched sound off.
class MotorSound : public bc::Behaviour {
 public:
  void start() override {
    auto* source = gameObject().getComponent<bc::AudioSource>();
    if (!source) return;
    const AudioController* audio = AudioController::instance.get();
    source->setMute(audio && !audio->IsSoundOn());
    source->play();
  }
};

std::shared_ptr<bc::Mesh> motorMesh() {
  models::MeshKit kit;
  kit.box({0.0f, 0.05f, -0.18f}, {0.16f, 0.2f, 0.22f}, rgb(40, 40, 44));                    // cowling
  kit.tube({0.0f, -0.1f, -0.2f}, {0.0f, -0.75f, -0.2f}, 0.05f, 0.04f, 8, rgb(70, 70, 74));  // leg
  kit.box({0.0f, -0.78f, -0.24f}, {0.03f, 0.1f, 0.12f}, rgb(70, 70, 74));                   // skeg
  return kit.build("boatMotor");
}

bc::GameObject* buildFishingBoat(bc::GameObject* parent) {
  bc::GameObject* boat = bc::GameObject::create("fishingBoat", parent);
  // Another boat out fishing: some 45 out from the jetty, left of where the line lands, side-on.
  boat->transform().setPosition({509.7f, playfield::kWaterLevel, 319.4f});
  boat->transform().setEulerAngles({0.0f, 10.0f, 0.0f});

  models::meshObject(boat, "Hull", models::trawlerMesh());
  static const std::shared_ptr<bc::Mesh> motor = motorMesh();
  std::vector<bc::Ref<bc::GameObject>> motors;
  for (float side : {-0.45f, 0.45f}) {
    bc::GameObject* m = models::meshObject(boat, side < 0.0f ? "MotorLeft" : "MotorRight", motor);
    m->transform().setLocalPosition({side, 0.35f, -2.85f});
    motors.emplace_back(m);
  }

  auto* body = boat->addComponent<bc::RigidBody>();
  body->setMass(10.0f);
  body->drag = 0.6f;
  body->angularDrag = 1.5f;
  boat->addComponent<bc::BoxCollider>()->size = {2.2f, 1.2f, 6.0f};

  auto* floating = boat->addComponent<Buoyancy>();
  // Every physics step, not every frame: a slow frame runs several steps, and a push made once
  // per frame would reach only the first of them.
  floating->useFixedUpdate = true;
  floating->moreAccurate = true;
  floating->SlicesX = 2;
  floating->SlicesZ = 4;
  floating->ypos = -0.45f;
  // Eight points hold the boat's weight with the grid 0.15 under water.
  floating->magnitude = 10.0f * 9.81f / (8.0f * 0.15f);
  floating->dampCoeff = 4.0f;
  floating->CenterOfMassOffset = -0.8f;

  auto* source = boat->addComponent<bc::AudioSource>();
  source->clip = SoundBank::clip("BoatMotor");
  source->setLoop(true);
  source->setVolume(0.25f);
  source->setPitch(0.4f);
  boat->addComponent<MotorSound>();

  auto* controller = boat->addComponent<BoatController>();
  controller->m_motors = std::move(motors);
  controller->m_boatAudioSource = source;
  controller->m_FinalSpeed = 30.0f;
  controller->m_turningFactor = 8.0f;
  controller->m_accelerationTorqueFactor = 6.0f;
  controller->m_turningTorqueFactor = 6.0f;
  // Nobody aboard takes the player's tilt: the boat keeps to a slow swing of its own.
  boat->addComponent<IdleHelm>();
  return boat;
}

}  // namespace

void registerWorldPrefabs() {
  const SeaLook calm{rgb(38, 120, 140), rgb(6, 44, 70), 4, 0.2f};
  const SeaLook rough{rgb(40, 86, 100), rgb(8, 30, 46), 2, 0.8f};
  bc::Resources::registerPrefab("Environment/OceanSmooth", [calm](bc::GameObject* parent) {
    return buildOcean(parent, "OceanSmooth", bc::OceanSettings::smooth(), calm);
  });
  bc::Resources::registerPrefab("Environment/OceanHeavy", [rough](bc::GameObject* parent) {
    return buildOcean(parent, "OceanHeavy", bc::OceanSettings::heavy(), rough);
  });
  bc::Resources::registerPrefab("Environment/fishingBoat", buildFishingBoat);
}

void registerWorldContent(bc::Runtime& runtime) {
  registerWorldPrefabs();

  // The frame-rate label lives beside the persistent singletons, for players who ask for it.
  if (FpsDisplay::shown()) {
    bc::GameObject* fps = bc::GameObject::create("FpsDisplay", runtime.engine().persistentScene());
    bc::dontDestroyOnLoad(fps);
    fps->addComponent<FpsDisplay>();
  }
}

}  // namespace brine
