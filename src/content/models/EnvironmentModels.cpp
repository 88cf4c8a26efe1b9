// The pieces a level's sea is dressed with, "Environment/<name>": two seas, heavy and light
// clouds, heavy and light snow, two kinds of hills, an iceberg, wind and a fishing boat. Each is
// placed at the position it is built with, around the angler who stands near (552, 28, 331) and
// looks out along -x.
#include "content/models/EnvironmentModels.h"

#include <cmath>
#include <string>

#include "content/models/MeshKit.h"
#include "content/models/SceneMotion.h"
#include "platform/core/Resources.h"
#include "platform/render/MeshRenderer.h"

namespace brine::models {
namespace {
constexpr float kPi = 3.14159265358979f;

float hashNoise(float x, float z) {
  float v = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
  return v - std::floor(v);
}

// Smooth value noise, for hills and rocks.
float valueNoise(float x, float z) {
  float ix = std::floor(x), iz = std::floor(z);
  float fx = x - ix, fz = z - iz;
  float a = hashNoise(ix, iz), b = hashNoise(ix + 1, iz), c = hashNoise(ix, iz + 1), d = hashNoise(ix + 1, iz + 1);
  float ux = fx * fx * (3 - 2 * fx), uz = fz * fz * (3 - 2 * fz);
  return a + (b - a) * ux + (c - a) * uz + (a - b - c + d) * ux * uz;
}

// A square grid of the sea around the angler: fine near the middle, coarse at the horizon.
std::shared_ptr<bc::Mesh> seaMesh() {
  static std::shared_ptr<bc::Mesh> mesh = [] {
    auto m = std::make_shared<bc::Mesh>();
    m->name = "Sea";
    const int n = 96;
    const float reach = 900.0f;
    auto coordinate = [&](int i) {
      float u = static_cast<float>(i) / static_cast<float>(n) * 2.0f - 1.0f;
      return (u * 0.35f + u * std::fabs(u) * std::fabs(u) * 0.65f) * reach;
    };
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        m->positions.push_back({coordinate(i), 0.0f, coordinate(j)});
        m->normals.push_back({0, 1, 0});
        m->uvs.push_back({static_cast<float>(i) / n, static_cast<float>(j) / n});
      }
    m->subMeshes.resize(1);
    bc::appendGridIndices(m->subMeshes[0].indices, n);
    m->markChanged();
    return m;
  }();
  return mesh;
}

bc::GameObject* sea(const char* name, bool heavy, bc::GameObject* parent) {
  auto material = std::make_shared<bc::Material>(bc::Shaders::Water);
  material->name = name;
  material->setColor("_Color", heavy ? rgb(52, 96, 118, 0.95f) : rgb(46, 130, 160, 0.92f));
  material->setColor("_DeepColor", heavy ? rgb(8, 30, 44) : rgb(6, 44, 70));
  material->setFloat("_SwellHeight", heavy ? 0.42f : 0.14f);
  material->setFloat("_RippleWidth", 0.6f);
  bc::GameObject* o = meshObject(parent, name, seaMesh(), material);
  o->transform().setPosition({552.0f, 24.0f, 331.0f});
  return o;
}

// Heavy or light cloud over the sea: painted by the sky itself, as layered noise lit from the
// sun's side; the piece sets how much and how dark.
bc::GameObject* clouds(const char* name, bool heavy, bc::GameObject* parent) {
  bc::GameObject* root = bc::GameObject::create(name, parent);
  root->transform().setPosition({552.0f, 0.0f, 331.0f});
  auto* deck = root->addComponent<CloudDeck>();
  deck->cover = heavy ? 0.8f : 0.55f;
  deck->dark = heavy ? 0.75f : 0.2f;
  // The places the flat heaps used to be drawn at stay, drifting as before but drawing nothing:
  // a run's state hash covers every object, and the same run must keep giving the same hash.
  const int count = heavy ? 22 : 9;
  for (int i = 0; i < count; ++i) {
    float a = hashNoise(static_cast<float>(i), 11.0f), b = hashNoise(static_cast<float>(i), 17.0f);
    bc::GameObject* cloud = bc::GameObject::create("Cloud", root);
    float angle = (a - 0.5f) * 2.6f;
    float distance = 300.0f + b * 320.0f;
    cloud->transform().setLocalPosition({-std::cos(angle) * distance, 95.0f + b * 70.0f + (heavy ? 0.0f : 20.0f), std::sin(angle) * distance});
    cloud->transform().setLocalScale(glm::vec3(heavy ? 1.5f + a : 1.0f + a * 0.6f));
    auto* drift = cloud->addComponent<Drift>();
    drift->velocity = {0.0f, 0.0f, heavy ? 2.2f : 1.2f};
    drift->span = 700.0f;
  }
  return root;
}

bc::GameObject* snow(const char* name, bool heavy, bc::GameObject* parent) {
  bc::GameObject* o = bc::GameObject::create(name, parent);
  o->transform().setPosition({546.0f, 30.0f, 331.0f});
  auto* p = o->addComponent<Particles>();
  p->kind = Particles::Kind::Snow;
  p->count = heavy ? 700 : 220;
  p->box = {44.0f, 18.0f, 40.0f};
  p->velocity = heavy ? glm::vec3(1.4f, -2.6f, 0.6f) : glm::vec3(0.3f, -1.0f, 0.2f);
  p->size = heavy ? 0.055f : 0.045f;
  p->colour = {1.0f, 1.0f, 1.0f, 0.9f};
  return o;
}

bc::GameObject* wind(const char* name, bc::GameObject* parent) {
  bc::GameObject* o = bc::GameObject::create(name, parent);
  o->transform().setPosition({536.0f, 27.0f, 331.0f});
  auto* p = o->addComponent<Particles>();
  p->kind = Particles::Kind::Wind;
  p->count = 60;
  // Low over the water, below the eye, and near: gusts run across the sea, not across the sky,
  // and none is so far that it shrinks to a hairline.
  p->box = {36.0f, 2.6f, 44.0f};
  p->centre = {4.0f, -1.4f, 0.0f};
  p->velocity = {0.0f, 0.0f, 14.0f};
  p->size = 0.03f;
  p->colour = {1.0f, 1.0f, 1.0f, 0.22f};
  return o;
}

// A ridge of land on the horizon: noise heights over an ellipse, green low and rock high, on a
// grid of `cells` x `cells`.
std::shared_ptr<bc::Mesh> hillGrid(float width, float depth, float height, float seed, const glm::vec4& low,
                                   const glm::vec4& high, bool snowCaps, int cells) {
  auto m = std::make_shared<bc::Mesh>();
  m->name = "Hill";
  const int n = cells;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / n * 2.0f - 1.0f, v = static_cast<float>(j) / n * 2.0f - 1.0f;
      float r = std::sqrt(u * u + v * v);
      float fall = std::max(0.0f, 1.0f - r);
      float noise = valueNoise(u * 4.0f + seed, v * 4.0f) * 0.6f + valueNoise(u * 9.0f, v * 9.0f + seed) * 0.4f;
      float y = height * std::pow(fall, 1.3f) * (0.55f + 0.45f * noise) - 1.0f;
      m->positions.push_back({u * width * 0.5f, y, v * depth * 0.5f});
      float k = std::clamp(y / height, 0.0f, 1.0f);
      glm::vec4 c = mix(low, high, std::clamp(k * 1.6f - 0.2f, 0.0f, 1.0f));
      if (snowCaps && k > 0.68f) c = rgb(240, 244, 250);
      if (y < 1.0f) c = rgb(196, 186, 150);  // a beach at the waterline
      m->colors.push_back(c);
    }
  m->subMeshes.resize(1);
  bc::appendGridIndices(m->subMeshes[0].indices, n);
  m->recalculateNormals();
  return m;
}

// 48 cells across at full resolution; below it the same heights on every second vertex (its
// cells still a few pixels wide that far off).
std::shared_ptr<bc::Mesh> hillMesh(float width, float depth, float height, float seed, const glm::vec4& low,
                                   const glm::vec4& high, bool snowCaps) {
  std::shared_ptr<bc::Mesh> m = hillGrid(width, depth, height, seed, low, high, snowCaps, 48);
  m->coarser = hillGrid(width, depth, height, seed, low, high, snowCaps, 24);
  return m;
}

bc::GameObject* hill(const char* name, bool second, bc::GameObject* parent) {
  bc::GameObject* root = bc::GameObject::create(name, parent);
  if (!second) {
    root->transform().setPosition({330.0f, 24.0f, 370.0f});
    meshObject(root, "Ridge", hillMesh(320.0f, 140.0f, 46.0f, 1.0f, rgb(70, 120, 60), rgb(110, 104, 92), false));
    bc::GameObject* far = meshObject(root, "FarRidge", hillMesh(260.0f, 120.0f, 34.0f, 5.0f, rgb(90, 130, 100), rgb(120, 126, 130), false));
    far->transform().setLocalPosition({-120.0f, 0.0f, -170.0f});
  } else {
    root->transform().setPosition({360.0f, 24.0f, 280.0f});
    meshObject(root, "Peaks", hillMesh(300.0f, 160.0f, 80.0f, 9.0f, rgb(60, 74, 70), rgb(110, 110, 118), true));
    bc::GameObject* side = meshObject(root, "Cliffs", hillMesh(180.0f, 110.0f, 52.0f, 13.0f, rgb(70, 80, 76), rgb(96, 92, 90), true));
    side->transform().setLocalPosition({60.0f, 0.0f, 150.0f});
  }
  return root;
}

bc::GameObject* iceberg(const char* name, bc::GameObject* parent) {
  MeshKit kit;
  // Faceted blocks: bright tops, blue shadows.
  const glm::vec4 ice = rgb(236, 246, 252), blue = rgb(150, 200, 226);
  kit.box({0, 3.0f, 0}, {9.0f, 6.0f, 7.0f}, ice, glm::angleAxis(0.2f, glm::vec3(0, 1, 0)));
  kit.box({4.0f, 8.0f, 1.0f}, {5.0f, 5.0f, 4.0f}, ice, glm::angleAxis(0.6f, glm::normalize(glm::vec3(0.3f, 1, 0.2f))));
  kit.box({-5.0f, 6.0f, -2.0f}, {4.0f, 6.5f, 4.0f}, blue, glm::angleAxis(-0.4f, glm::normalize(glm::vec3(0.2f, 1, -0.3f))));
  kit.box({1.0f, 12.5f, -1.0f}, {2.5f, 3.0f, 2.0f}, ice, glm::angleAxis(0.9f, glm::normalize(glm::vec3(1, 1, 0))));
  kit.box({0, -0.6f, 0}, {11.0f, 1.2f, 9.0f}, blue, glm::angleAxis(0.1f, glm::vec3(0, 1, 0)));
  bc::GameObject* root = bc::GameObject::create(name, parent);
  root->transform().setPosition({468.0f, 23.2f, 300.0f});
  bc::GameObject* block = meshObject(root, "Ice", kit.build("Iceberg"));
  auto* bob = block->addComponent<FloatBob>();
  bob->height = 0.3f;
  bob->period = 9.0f;
  bob->roll = 0.8f;
  bc::GameObject* small = meshObject(root, "Floe", kit.build("Floe"));
  small->transform().setLocalPosition({-30.0f, 0.5f, 60.0f});
  small->transform().setLocalScale(glm::vec3(0.35f));
  small->addComponent<FloatBob>()->period = 6.0f;
  return root;
}

bc::GameObject* fishingBoat(const char* name, bc::GameObject* parent) {
  MeshKit kit;
  const glm::vec4 hull = rgb(180, 40, 36), hullDark = rgb(40, 44, 52), deck = rgb(150, 112, 70);
  const glm::vec4 cabin = rgb(236, 236, 228), trim = rgb(30, 60, 110);
  std::vector<Section> sections;
  for (int i = 0; i <= 12; ++i) {
    float t = static_cast<float>(i) / 12.0f;
    float w = 2.4f * std::pow(std::sin(std::min(1.0f, t * 1.4f + 0.05f) * kPi * 0.5f), 0.6f);
    sections.push_back({9.0f - t * 18.0f, w, 1.6f, 0.0f});
  }
  sections.push_back({-9.0f, 0.0f, 0.0f, 0.0f});
  kit.body(sections, 18, [&](float, float angle, const glm::vec3& p) {
    if (p.y > 0.9f) return deck;
    return std::sin(angle) < -0.2f ? hullDark : hull;
  });
  kit.box({0, 1.3f, 0}, {2.1f, 0.2f, 8.0f}, deck);
  kit.box({-2.0f, 2.8f, 0}, {1.6f, 1.4f, 2.8f}, cabin);
  kit.box({-2.0f, 4.3f, 0}, {1.8f, 0.15f, 3.0f}, trim);
  kit.box({-0.35f, 3.1f, 0}, {0.05f, 0.5f, 2.4f}, rgb(60, 110, 160));  // windows
  kit.tube({2.5f, 1.4f, 0}, {2.5f, 9.0f, 0}, 0.14f, 0.1f, 8, rgb(90, 90, 96));
  kit.tube({2.5f, 6.0f, 0}, {7.5f, 2.5f, 0}, 0.08f, 0.06f, 6, rgb(90, 90, 96));  // boom
  kit.box({4.5f, 1.8f, 0}, {1.0f, 0.4f, 1.0f}, rgb(240, 160, 40));                // floats on deck
  bc::GameObject* root = bc::GameObject::create(name, parent);
  root->transform().setPosition({470.0f, 23.7f, 372.0f});
  root->transform().setEulerAngles({0.0f, 70.0f, 0.0f});
  bc::GameObject* boat = meshObject(root, "Boat", kit.build("FishingBoat"));
  // The mesh runs along z; the hull sits with its keel in the water.
  boat->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  auto* bob = boat->addComponent<FloatBob>();
  bob->height = 0.35f;
  bob->period = 5.0f;
  bob->roll = 4.0f;
  return root;
}

}  // namespace

bc::GameObject* swellSea(bc::GameObject* parent, bool heavy) {
  return sea(heavy ? "OceanHeavy" : "OceanSmooth", heavy, parent);
}

std::shared_ptr<bc::Mesh> trawlerMesh() {
  static const std::shared_ptr<bc::Mesh> mesh = [] {
    MeshKit kit;
    const glm::vec4 hull = rgb(34, 58, 92), sheer = rgb(240, 240, 232), boot = rgb(170, 40, 34);
    const glm::vec4 deck = rgb(150, 112, 70), cabin = rgb(238, 236, 226), glass = rgb(24, 34, 46);
    const glm::vec4 steel = rgb(70, 72, 78), orange = rgb(242, 132, 30);
    // Stern to bow; the sections' upper halves are covered by the deck, a high bow for a
    // readable silhouette.
    kit.body({{-2.95f, 1.25f, 0.8f, 0.1f},
              {-2.0f, 1.45f, 0.9f, 0.1f},
              {-0.2f, 1.5f, 0.95f, 0.12f},
              {1.6f, 1.35f, 0.95f, 0.18f},
              {2.9f, 0.95f, 0.9f, 0.3f},
              {3.7f, 0.45f, 0.8f, 0.45f},
              {4.05f, 0.0f, 0.0f, 0.6f}},
             20, [&](float, float, const glm::vec3& p) {
               if (p.y < -0.12f) return boot;
               if (p.y > p.z * 0.06f + 0.62f) return sheer;
               return hull;
             });
    kit.box({0.0f, 0.95f, 0.5f}, {1.3f, 0.08f, 3.3f}, deck);
    kit.box({0.0f, 1.75f, -1.2f}, {0.95f, 0.75f, 1.0f}, cabin);                  // wheelhouse
    kit.box({0.0f, 2.05f, -0.18f}, {0.8f, 0.26f, 0.02f}, glass);                  // windscreen
    for (float side : {-1.0f, 1.0f}) kit.box({side * 0.96f, 2.05f, -1.2f}, {0.02f, 0.24f, 0.7f}, glass);
    kit.box({0.0f, 2.56f, -1.2f}, {1.05f, 0.07f, 1.15f}, boot);                   // roof
    kit.tube({0.0f, 2.6f, -1.5f}, {0.0f, 6.4f, -1.5f}, 0.08f, 0.05f, 8, steel);   // mast
    kit.tube({0.0f, 5.6f, -1.5f}, {0.0f, 2.2f, 3.4f}, 0.05f, 0.04f, 6, steel);    // boom to the bow
    kit.tube({-0.9f, 5.0f, -1.5f}, {0.9f, 5.0f, -1.5f}, 0.04f, 0.04f, 6, steel);  // crosstree
    kit.box({0.0f, 6.35f, -1.5f}, {0.02f, 0.22f, 0.36f}, orange);                // pennant
    for (float z : {1.4f, 2.2f}) kit.box({0.0f, 1.25f, z}, {0.5f, 0.22f, 0.32f}, orange);  // floats
    for (float side : {-1.0f, 1.0f})
      kit.tube({side * 1.3f, 1.35f, -2.85f}, {side * 0.95f, 1.35f, 3.2f}, 0.04f, 0.04f, 6, sheer);  // rails
    return kit.build("Trawler");
  }();
  return mesh;
}

namespace {
void piece(const char* name, std::function<bc::GameObject*(bc::GameObject*)> build) {
  bc::Resources::registerPrefab(std::string("Environment/") + name, std::move(build));
}
}  // namespace

void registerEnvironment() {
  piece("OceanHeavy", [](bc::GameObject* p) { return sea("OceanHeavy", true, p); });
  piece("OceanSmooth", [](bc::GameObject* p) { return sea("OceanSmooth", false, p); });
  piece("Clouds_Heavy", [](bc::GameObject* p) { return clouds("Clouds_Heavy", true, p); });
  piece("OnlyCloud", [](bc::GameObject* p) { return clouds("OnlyCloud", false, p); });
  piece("Snow_Heavy", [](bc::GameObject* p) { return snow("Snow_Heavy", true, p); });
  piece("LightSnow", [](bc::GameObject* p) { return snow("LightSnow", false, p); });
  piece("Hill", [](bc::GameObject* p) { return hill("Hill", false, p); });
  piece("Hill2", [](bc::GameObject* p) { return hill("Hill2", true, p); });
  piece("iceberg", [](bc::GameObject* p) { return iceberg("iceberg", p); });
  piece("Wind", [](bc::GameObject* p) { return wind("Wind", p); });
  piece("fishingBoat", [](bc::GameObject* p) { return fishingBoat("fishingBoat", p); });
}

}  // namespace brine::models
