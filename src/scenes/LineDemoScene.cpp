/*
 * Assembles the scene once; after that the motion comes from the components attached here. The
 * rod's butt rocks by the clock and carries the tip with it as its child. The tip is both an end
 * of the main line and the body the weight's spring is tied to, so it is built before either of
 * them. Each cable sits on an object of its own, and a RopeMOvemennt on the bait end or the weight
 * names that object and the two ends. The wire between the posts shares nothing with the rod but
 * the helpers.
 */
#include "scenes/LineDemoScene.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "world/BasicAI.h"
#include "world/Cable.h"
#include "world/Catenary.h"
#include "world/RopeMOvemennt.h"

namespace brine {
namespace {

// Rocks the rod about its butt, as a hand holding it would.
class RodSwing : public bc::Behaviour {
 public:
  void update() override {
    // The angles are worked out from the clock rather than added up frame by frame, so the swing
    // cannot drift. Pitch stays within 32 to 48 degrees and roll within -22 to 2; the unequal
    // rates, about 4.8 and 9 seconds a cycle, keep the motion from looking like a plain loop.
    const float t = bc::Time::time();
    transform().setLocalEulerAngles({40.0f + 8.0f * std::sin(1.3f * t), 0.0f, -10.0f + 12.0f * std::sin(0.7f * t)});
  }
};

bc::MaterialPtr solid(const glm::vec4& colour) {
  auto m = std::make_shared<bc::Material>(bc::Shaders::Standard);
  m->setColor("_Color", colour);
  return m;
}

// The position and scale are relative to `parent`, or to the world when it is null. Children
// inherit the scale too, so whatever must keep its own size hangs from an unscaled object such as
// the butt.
bc::GameObject* shape(const char* name, bc::PrimitiveType type, const bc::MaterialPtr& material, bc::GameObject* parent,
                      const glm::vec3& localPosition, const glm::vec3& localScale) {
  bc::GameObject* o = bc::GameObject::create(name, parent);
  o->transform().setLocalPosition(localPosition);
  o->transform().setLocalScale(localScale);
  auto* r = o->addComponent<bc::MeshRenderer>();
  r->mesh = bc::Primitives::get(type);
  r->setMaterial(material);
  return o;
}

// Makes the cable without ends; the caller supplies those through a RopeMOvemennt. The material
// goes to the cable, not to the renderer, and `cables` must be resized before entry 0 is set.
Cable* line(const char* name, const bc::MaterialPtr& material, int steps, float slack, const glm::vec4& colour) {
  bc::GameObject* o = bc::GameObject::create(name);
  o->addComponent<bc::MeshRenderer>();
  auto* cable = o->addComponent<Cable>();
  cable->cableMatr = material;
  cable->cables.resize(1);
  cable->cables[0].setStepCount(steps);
  cable->cables[0].setSlack(slack);
  cable->cables[0].setColour(colour);
  return cable;
}

// An empty object at the top of a post, where a wire is tied.
bc::GameObject* top(bc::GameObject* post) {
  bc::GameObject* o = bc::GameObject::create("Top", post);
  // Measured in the post's scaled space: a post centred at height 1.1 with a y scale of 1.1 puts
  // this point at 1.1 + 1.1 = 2.2.
  o->transform().setLocalPosition({0.0f, 1.0f, 0.0f});
  return o;
}

}  // namespace

void buildLineDemoScene(bc::Scene&) {
  auto* camObj = bc::GameObject::create("Main Camera");
  auto* cam = camObj->addComponent<bc::Camera>();
  cam->isMainCamera = true;
  cam->clearFlags = bc::CameraClear::SolidColor;
  cam->backgroundColor = {0.55f, 0.72f, 0.86f, 1.0f};
  camObj->transform().setPosition({0.0f, 2.4f, -6.5f});
  camObj->transform().lookAt({0.0f, 1.2f, 3.0f});
  auto* light = bc::GameObject::create("Directional Light");
  light->addComponent<bc::Light>();
  light->transform().setEulerAngles({50.0f, -30.0f, 0.0f});

  shape("Sea", bc::PrimitiveType::Plane, solid({0.10f, 0.32f, 0.45f, 1.0f}), nullptr, {0.0f, 0.0f, 4.0f}, {4.0f, 1.0f, 4.0f});

  // The rod: a pole on a rocking butt, its tip a kinematic body for the weight's spring.
  bc::GameObject* butt = bc::GameObject::create("fishingPoleObj");
  butt->transform().setPosition({-2.2f, 0.6f, -2.5f});
  butt->addComponent<RodSwing>();
  // Centred at 1.5 with a half-length of 1.5, the pole runs from the butt at 0 to the tip at 3.
  // The tip is the butt's child, not the pole's, so the pole's thin scale does not squash it.
  shape("Pole", bc::PrimitiveType::Cylinder, solid({0.25f, 0.16f, 0.08f, 1.0f}), butt, {0.0f, 1.5f, 0.0f},
        {0.06f, 1.5f, 0.06f});
  bc::GameObject* tip = shape("tip", bc::PrimitiveType::Sphere, solid({0.85f, 0.85f, 0.85f, 1.0f}), butt,
                              {0.0f, 3.0f, 0.0f}, glm::vec3(0.08f));
  auto* tipBody = tip->addComponent<bc::RigidBody>();
  // Kinematic, so the swing alone places the tip and the weight's pull cannot move it.
  tipBody->setKinematic(true);
  tipBody->setUseGravity(false);

  auto lineMaterial = std::make_shared<bc::Material>(bc::Shaders::Line);
  lineMaterial->setColor("_Color", glm::vec4(1.0f));

  // The main line, from the tip to an end that wanders over the water.
  Cable* mainLine = line("rope", lineMaterial, 40, 0.3f, {0.92f, 0.92f, 0.88f, 1.0f});
  bc::GameObject* ropeEnd = bc::GameObject::create("ropeEnd");
  ropeEnd->transform().setPosition({0.0f, 0.4f, 4.0f});
  shape("Bait", bc::PrimitiveType::Sphere, solid({0.95f, 0.45f, 0.10f, 1.0f}), ropeEnd, glm::vec3(0.0f), glm::vec3(0.18f));
  auto* follow = ropeEnd->addComponent<RopeMOvemennt>();
  follow->rope = &mainLine->gameObject();
  follow->StartPoint = tip;
  follow->lStart = {tip};
  follow->lEnd = {ropeEnd};
  follow->developerKeys = true;
  auto* wander = ropeEnd->addComponent<BasicAI>();
  wander->speed = 1.0f;
  const glm::vec3 waypoints[] = {{-1.0f, 0.4f, 3.0f}, {1.5f, 0.4f, 4.0f}, {0.0f, 0.4f, 5.5f}, {-2.0f, 0.4f, 5.0f}};
  for (const glm::vec3& p : waypoints) {
    // Waypoints have no parent: under the rope end they would move along with it and never be
    // reached.
    bc::GameObject* w = bc::GameObject::create("Waypoint");
    w->transform().setPosition(p);
    wander->target.emplace_back(w);
  }

  // A weight hanging from the tip on a spring, with its own short line.
  bc::GameObject* weight = shape("blankRopeEnd", bc::PrimitiveType::Sphere, solid({0.2f, 0.2f, 0.22f, 1.0f}), nullptr,
                                 {-1.5f, 1.8f, -0.6f}, glm::vec3(0.16f));
  auto* weightBody = weight->addComponent<bc::RigidBody>();
  // Holding 0.3 against gravity of 9.81 takes a stretch of only about 0.07 at stiffness 40. The
  // damper of 1 is far below the critical value of about 6.9, so the weight bobs before it
  // settles.
  weightBody->setMass(0.3f);
  weightBody->drag = 0.6f;
  weight->addComponent<bc::SphereCollider>();
  auto* spring = weight->addComponent<bc::SpringJoint>();
  spring->connectedBody = tipBody;
  spring->spring = 40.0f;
  spring->damper = 1.0f;
  spring->maxDistance = 0.6f;
  Cable* weightLine = line("blankRope", lineMaterial, 12, 0.02f, {0.92f, 0.92f, 0.88f, 1.0f});
  auto* hang = weight->addComponent<RopeMOvemennt>();
  hang->rope = &weightLine->gameObject();
  // Here the line starts at the weight and ends at the tip, the reverse of the main line, whose
  // start is the tip.
  hang->lStart = {weight};
  hang->lEnd = {tip};
  hang->developerKeys = true;

  // A solid wire sagging between two posts.
  auto postMaterial = solid({0.35f, 0.30f, 0.26f, 1.0f});
  bc::GameObject* left = shape("PostA", bc::PrimitiveType::Cylinder, postMaterial, nullptr, {-4.0f, 1.1f, 7.0f},
                               {0.15f, 1.1f, 0.15f});
  bc::GameObject* right = shape("PostB", bc::PrimitiveType::Cylinder, postMaterial, nullptr, {4.0f, 1.1f, 7.0f},
                                {0.15f, 1.1f, 0.15f});
  bc::GameObject* wireObject = bc::GameObject::create("Wire");
  wireObject->addComponent<bc::MeshRenderer>()->setMaterial(solid({0.12f, 0.12f, 0.12f, 1.0f}));
  wireObject->addComponent<bc::MeshCollider>();
  auto* wire = wireObject->addComponent<Catenary>();
  wire->wireRadius = 0.03f;
  wire->wireCatenary = 8.0f;
  wire->wireResolution = 0.25f;
  wire->primitive = bc::PrimitiveType::Cylinder;
  wire->p1 = top(left);
  wire->p2 = top(right);
}

}  // namespace brine
