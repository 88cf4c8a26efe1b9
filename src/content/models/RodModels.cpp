// The twenty rods "FishRodModel/1".."/20", weakest to strongest: from an old wooden pole with a
// plain reel to carbon and gold with a big geared reel. Every rod has the layout the play scene
// addresses (children of the model's child 0):
//   0 tip, 1 and 2 the upper segments (each with a kinematic rigid body), 3 and 5 line guides,
//   4 the lower blank, 6 the grip, 7 the reel seat, 8 the reel with the rod's animator,
//   8/0/0 the reel handle, 8/1/0/0 the spool, whose child 0 is where the line leaves it.
// The rod lies along +z of child 0; the play scene's holder points it at the line end.
#include "content/models/RodModels.h"

#include <array>
#include <cmath>
#include <string>

#include "content/models/MeshKit.h"
#include "content/models/RodBend.h"
#include "data/Enums.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/physics/RigidBody.h"

namespace brine::models {
namespace {

struct RodLook {
  glm::vec4 blank;
  glm::vec4 wrap;   // thread wraps and accents
  glm::vec4 grip;
  glm::vec4 metal;  // guides, reel seat, reel frame
  glm::vec4 reel;
};

const std::array<RodLook, 20>& looks() {
  static const std::array<RodLook, 20> table = {{
      {rgb(122, 84, 48), rgb(70, 46, 26), rgb(150, 112, 70), rgb(150, 150, 140), rgb(110, 100, 86)},     // old wooden
      {rgb(196, 166, 96), rgb(120, 40, 30), rgb(206, 168, 116), rgb(176, 176, 170), rgb(90, 90, 96)},    // bamboo
      {rgb(232, 232, 222), rgb(200, 40, 40), rgb(206, 168, 116), rgb(190, 190, 196), rgb(200, 60, 50)},  // double float
      {rgb(236, 200, 60), rgb(40, 40, 40), rgb(206, 168, 116), rgb(190, 190, 196), rgb(50, 50, 54)},     // triple float
      {rgb(52, 118, 70), rgb(230, 210, 90), rgb(60, 60, 60), rgb(196, 196, 200), rgb(40, 90, 56)},       // beam balance
      {rgb(196, 200, 208), rgb(40, 60, 140), rgb(50, 50, 56), rgb(220, 222, 228), rgb(170, 176, 186)},   // silver
      {rgb(112, 124, 138), rgb(30, 30, 34), rgb(40, 40, 44), rgb(200, 204, 210), rgb(90, 100, 112)},     // steel
      {rgb(186, 112, 52), rgb(40, 30, 20), rgb(50, 36, 26), rgb(210, 150, 90), rgb(160, 90, 40)},        // copper
      {rgb(214, 176, 58), rgb(120, 20, 20), rgb(40, 30, 24), rgb(240, 210, 110), rgb(200, 160, 40)},     // gold
      {rgb(36, 150, 140), rgb(240, 240, 240), rgb(34, 40, 44), rgb(210, 214, 220), rgb(20, 110, 104)},   // terraria
      {rgb(38, 68, 172), rgb(240, 200, 60), rgb(30, 30, 36), rgb(220, 220, 230), rgb(30, 50, 130)},      // balenos
      {rgb(112, 58, 164), rgb(236, 236, 236), rgb(30, 26, 36), rgb(214, 206, 230), rgb(80, 40, 120)},    // epheria
      {rgb(28, 28, 30), rgb(220, 180, 60), rgb(24, 24, 26), rgb(230, 196, 90), rgb(30, 30, 32)},         // tycoon
      {rgb(140, 28, 30), rgb(240, 200, 80), rgb(30, 20, 20), rgb(220, 220, 224), rgb(110, 20, 24)},      // giant
      {rgb(110, 172, 40), rgb(40, 40, 30), rgb(40, 44, 30), rgb(200, 210, 180), rgb(80, 130, 30)},       // goblin
      {rgb(232, 122, 28), rgb(30, 30, 30), rgb(34, 30, 28), rgb(226, 226, 230), rgb(200, 90, 20)},       // fixtures
      {rgb(112, 112, 124), rgb(230, 230, 240), rgb(40, 40, 44), rgb(210, 210, 220), rgb(80, 80, 92)},    // elephant
      {rgb(58, 64, 74), rgb(255, 140, 30), rgb(26, 28, 30), rgb(190, 196, 206), rgb(40, 44, 52)},        // heavy
      {rgb(178, 20, 40), rgb(30, 30, 30), rgb(20, 20, 22), rgb(230, 230, 236), rgb(20, 20, 24)},         // max loop
      {rgb(20, 22, 26), rgb(40, 240, 240), rgb(18, 18, 20), rgb(240, 200, 80), rgb(20, 20, 24)},         // trigger
  }};
  return table;
}

constexpr float kTipZ = 5.2f;
constexpr float kSegment2Z = 1.7f;
constexpr float kSegment1Z = 3.5f;

float radiusAt(int tier, float z) {
  const float butt = 0.038f + 0.0016f * static_cast<float>(tier);
  const float tip = 0.008f + 0.0004f * static_cast<float>(tier);
  float t = std::clamp(z / kTipZ, 0.0f, 1.0f);
  return butt + (tip - butt) * t;
}

// A stretch of blank from z0 to z1 (in the rod's frame), drawn relative to `origin`, with wraps.
std::shared_ptr<bc::Mesh> blankMesh(int tier, float z0, float z1, float origin, const RodLook& look, const char* name) {
  MeshKit kit;
  kit.tube({0, 0, z0 - origin}, {0, 0, z1 - origin}, radiusAt(tier, z0), radiusAt(tier, z1), 12, look.blank);
  // Thread wraps: more of them on the better rods.
  int wraps = 1 + tier / 4;
  for (int i = 0; i < wraps; ++i) {
    float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(wraps);
    float r = radiusAt(tier, z) * 1.25f;
    kit.tube({0, 0, z - origin - 0.03f}, {0, 0, z - origin + 0.03f}, r, r, 12, look.wrap);
  }
  // Ferrule at the joint.
  float r0 = radiusAt(tier, z0) * 1.3f;
  kit.tube({0, 0, z0 - origin}, {0, 0, z0 - origin + 0.08f}, r0, r0 * 0.95f, 12, look.metal);
  return kit.build(name);
}

std::shared_ptr<bc::Mesh> guideMesh(int tier, float z, const RodLook& look, float size) {
  MeshKit kit;
  const float r = radiusAt(tier, z);
  const float ring = size * (1.0f + 0.02f * static_cast<float>(tier));
  // Two legs from the blank down to a ring below it, the ring facing along the rod.
  glm::vec3 centre(0.0f, -r - ring * 1.6f, 0.0f);
  kit.tube({0, -r * 0.5f, -ring * 0.8f}, centre + glm::vec3(0, ring * 0.8f, 0), 0.006f, 0.005f, 5, look.metal);
  kit.tube({0, -r * 0.5f, ring * 0.8f}, centre + glm::vec3(0, ring * 0.8f, 0), 0.006f, 0.005f, 5, look.metal);
  kit.torus(centre, {0, 0, 1}, ring, 0.006f + 0.0003f * static_cast<float>(tier), look.metal, 16, 6);
  if (tier >= 8) kit.torus(centre, {0, 0, 1}, ring * 0.78f, 0.004f, look.wrap, 16, 5);
  return kit.build("RodGuide");
}

void addSegmentBody(bc::GameObject* o, float radius) {
  auto* collider = o->addComponent<bc::SphereCollider>();
  collider->radius = radius;
  collider->isTrigger = true;  // the line rides through; nothing is pushed by the rod
  auto* body = o->addComponent<bc::RigidBody>();
  body->setMass(0.1f);
  body->setUseGravity(false);
  body->setKinematic(true);
}

bc::AnimClip poseClip(std::initializer_list<std::pair<float, glm::vec3>> keys) {
  bc::AnimClip clip;
  bc::AnimTrack track;
  track.property = bc::AnimProperty::LocalEuler;
  for (const auto& [t, v] : keys) track.keys.push_back({t, v});
  clip.tracks.push_back(std::move(track));
  return clip;
}

bc::GameObject* buildRod(int tier, bc::GameObject* parent) {
  const RodLook& look = looks()[static_cast<std::size_t>(tier)];
  const float scale = 1.0f + 0.012f * static_cast<float>(tier);
  bc::MaterialPtr material = rodMaterial();

  bc::GameObject* root = bc::GameObject::create("FishRod" + std::to_string(tier + 1), parent);
  auto* rig = root->addComponent<bc::Animator>();
  rig->addClip("Swing", poseClip({{0.0f, {0, 0, 0}}, {0.35f, {-38, 0, 0}}, {0.7f, {18, 0, 0}}, {1.3f, {0, 0, 0}}}));
  rig->addClip("Lift", poseClip({{0.0f, {0, 0, 0}}, {0.6f, {-8, 0, 0}}}));

  bc::GameObject* c = bc::GameObject::create("Rod", root);
  c->transform().setLocalEulerAngles({-48.0f, 0.0f, 0.0f});

  // 0: tip.
  bc::GameObject* tip = [&] {
    MeshKit kit;
    float r = radiusAt(tier, kTipZ);
    kit.torus({0, -r - 0.02f, 0}, {0, 0, 1}, 0.018f, 0.005f, look.metal, 12, 5);
    kit.ellipsoid({0, 0, 0}, glm::vec3(r * 1.4f), look.wrap, 8);
    bc::GameObject* o = meshObject(c, "Tip", kit.build("RodTip"), material);
    o->transform().setLocalPosition({0, 0, kTipZ});
    addSegmentBody(o, 0.03f);
    return o;
  }();
  // 1, 2: upper segments.
  bc::GameObject* seg1 = meshObject(c, "Segment1", blankMesh(tier, kSegment1Z, kTipZ, kSegment1Z, look, "RodSegment1"), material);
  seg1->transform().setLocalPosition({0, 0, kSegment1Z});
  addSegmentBody(seg1, 0.04f);
  bc::GameObject* seg2 = meshObject(c, "Segment2", blankMesh(tier, kSegment2Z, kSegment1Z, kSegment2Z, look, "RodSegment2"), material);
  seg2->transform().setLocalPosition({0, 0, kSegment2Z});
  addSegmentBody(seg2, 0.05f);
  // 3: upper guide.
  bc::GameObject* guide3 = meshObject(c, "Guide3", guideMesh(tier, 3.9f, look, 0.022f), material);
  guide3->transform().setLocalPosition({0, 0, 3.9f});
  // 4: lower blank.
  meshObject(c, "Blank", blankMesh(tier, 0.0f, kSegment2Z, 0.0f, look, "RodBlank"), material);
  // 5: stripping guide, nearer the reel.
  bc::GameObject* guide5 = meshObject(c, "Guide5", guideMesh(tier, 1.9f, look, 0.04f), material);
  guide5->transform().setLocalPosition({0, 0, 1.9f});
  // 6: grip and butt.
  {
    MeshKit kit;
    float r = radiusAt(tier, 0.0f) * 1.7f * scale;
    kit.tube({0, 0, -1.05f}, {0, 0, -0.55f}, r * 1.05f, r, 14, look.grip);
    kit.tube({0, 0, -0.2f}, {0, 0, 0.05f}, r * 0.95f, r * 0.8f, 14, look.grip);
    kit.ellipsoid({0, 0, -1.08f}, {r * 1.15f, r * 1.15f, 0.06f}, look.metal, 12);
    if (tier >= 12) kit.tube({0, 0, -0.62f}, {0, 0, -0.56f}, r * 1.12f, r * 1.12f, 14, look.wrap);
    meshObject(c, "Grip", kit.build("RodGrip"), material);
  }
  // 7: reel seat and decoration.
  {
    MeshKit kit;
    float r = radiusAt(tier, 0.0f) * 1.35f * scale;
    kit.tube({0, 0, -0.55f}, {0, 0, -0.2f}, r, r, 14, look.metal);
    for (int i = 0; i < 1 + tier / 5; ++i)
      kit.tube({0, 0, 0.12f + 0.1f * static_cast<float>(i)}, {0, 0, 0.16f + 0.1f * static_cast<float>(i)}, r * 0.95f, r * 0.9f, 12, look.wrap);
    meshObject(c, "ReelSeat", kit.build("RodReelSeat"), material);
  }
  // 8: the reel.
  const float size = (0.085f + 0.0035f * static_cast<float>(tier)) * scale;
  bc::GameObject* reel = [&] {
    MeshKit kit;
    kit.box({0, 0.05f + size * 0.2f, 0}, {0.012f, size * 0.45f, 0.05f}, look.metal);  // foot up to the seat
    kit.ellipsoid({0, -size * 0.55f, -0.02f}, {size * 0.62f, size * 0.62f, size * 0.75f}, look.reel, 16);
    kit.tube({0, -size * 0.55f, size * 0.3f}, {0, -size * 0.55f, size * 0.55f}, size * 0.35f, size * 0.3f, 14, look.metal);
    if (tier >= 10) kit.torus({0, -size * 0.55f, -0.02f}, {1, 0, 0}, size * 0.55f, 0.008f, look.wrap, 20, 5);
    bc::GameObject* o = meshObject(c, "Reel", kit.build("RodReel"), material);
    o->transform().setLocalPosition({0, -0.05f, -0.37f});
    return o;
  }();
  auto* reelAnimator = reel->addComponent<bc::Animator>();
  reelAnimator->setEnabled(false);  // the cast and the landing switch it on
  {
    bc::Ref<bc::Animator> rigRef = rig;
    bc::AnimClip throwClip;
    throwClip.events.push_back({0.0f, [rigRef] {
                                  if (rigRef) rigRef->setTrigger("Swing");
                                }});
    reelAnimator->addClip("RodThrow", std::move(throwClip));
    bc::AnimClip complete;
    complete.events.push_back({0.0f, [rigRef] {
                                 if (rigRef) rigRef->setTrigger("Lift");
                               }});
    reelAnimator->addClip("FishingComplete", std::move(complete));
  }
  // 8/0/0: the handle, turning about its own z (across the rod).
  {
    bc::GameObject* arm = bc::GameObject::create("HandleArm", reel);
    arm->transform().setLocalPosition({size * 0.65f, -size * 0.55f, -0.02f});
    MeshKit kit;
    kit.tube({0, 0, 0}, {0, -size * 0.9f, 0}, 0.008f, 0.007f, 6, look.metal);
    kit.tube({0, -size * 0.9f, 0}, {0, -size * 0.9f, 0.07f}, 0.006f, 0.006f, 6, look.metal);
    kit.ellipsoid({0, -size * 0.9f, 0.09f}, {0.02f, 0.02f, 0.04f}, look.wrap, 10);
    bc::GameObject* handle = meshObject(arm, "Handle", kit.build("RodHandle"), material);
    handle->transform().setLocalEulerAngles({0, 90, 0});
    bc::GameObject* knob = bc::GameObject::create("Knob", handle);
    knob->transform().setLocalPosition({0, -size * 0.9f, 0.09f});
  }
  // 8/1/0/0: the spool, turning about the rod's axis; its child 0 is where the line leaves.
  {
    bc::GameObject* mount = bc::GameObject::create("SpoolMount", reel);
    bc::GameObject* axle = bc::GameObject::create("Axle", mount);
    axle->transform().setLocalPosition({0, -size * 0.55f, size * 0.6f});
    MeshKit kit;
    kit.tube({0, 0, 0}, {0, 0, size * 0.5f}, size * 0.5f, size * 0.5f, 16, look.metal);
    kit.tube({0, 0, size * 0.05f}, {0, 0, size * 0.45f}, size * 0.42f, size * 0.42f, 16, rgb(236, 236, 226));  // the line
    kit.box({size * 0.46f, 0, size * 0.45f}, {0.006f, 0.006f, 0.012f}, look.wrap);
    bc::GameObject* spool = meshObject(axle, "Spool", kit.build("RodSpool"), material);
    bc::GameObject* exit = bc::GameObject::create("LineExit", spool);
    exit->transform().setLocalPosition({0, size * 0.45f, size * 0.5f});
  }

  auto* bend = c->addComponent<RodBend>();
  bend->segment2 = seg2;
  bend->segment1 = seg1;
  bend->tip = tip;
  bend->guide3 = guide3;
  return root;
}
}  // namespace

bc::MaterialPtr rodMaterial() {
  static bc::MaterialPtr material = [] {
    auto m = std::make_shared<bc::Material>(bc::Shaders::Standard);
    m->name = "FishingRod";
    m->setColor("_Color", glm::vec4(1.0f));
    m->setColor("_EmissionColor", glm::vec4(0.0f));
    m->setFloat("_Glossiness", 0.55f);
    return m;
  }();
  return material;
}

void registerRods() {
  for (int tier = 0; tier < kFishingRodCount; ++tier)
    bc::Resources::registerPrefab("FishRodModel/" + std::to_string(tier + 1),
                                  [tier](bc::GameObject* parent) { return buildRod(tier, parent); });
  bc::Resources::registerAsset<bc::Material>("Materials/FishingRod", rodMaterial());
}

}  // namespace brine::models
