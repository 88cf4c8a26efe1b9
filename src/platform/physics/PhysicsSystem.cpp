/*
 * Bridges scene components and the physics world by turning collider, rigid body and joint
 * components into world bodies and joints, and contacts into behaviour calls. Components register
 * themselves as raw pointers, and physicsStep walks those lists: static colliders, rigid bodies
 * and joints are brought up to date, the world steps, results are copied back, and then contacts
 * are delivered. Each world body carries its object's packed handle as user data, which is how a
 * contact finds its way back to a GameObject.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/geometry/Mesh.h"

namespace bc {
namespace {
PhysicsSystem* gPhysics = nullptr;

// Slot in the high half, generation in the low: slot 3, generation 2 becomes 0x0000000300000002.
// unpackObject must split it the same way.
std::uint64_t packHandle(const Object& o) {
  auto h = o.handle();
  return (static_cast<std::uint64_t>(h.slot) << 32) | h.generation;
}
GameObject* unpackObject(std::uint64_t data) {
  HandleRegistry::Handle h{static_cast<std::uint32_t>(data >> 32), static_cast<std::uint32_t>(data & 0xffffffffu)};
  return dynamic_cast<GameObject*>(HandleRegistry::lookup(h));
}
}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
  engine_.addSystem(this);
  gPhysics = this;
}

PhysicsSystem::~PhysicsSystem() {
  engine_.removeSystem(this);
  // A later system may have taken over as current, so only the one still registered clears the
  // pointer.
  if (gPhysics == this) gPhysics = nullptr;
}

PhysicsSystem* PhysicsSystem::current() { return gPhysics; }

void PhysicsSystem::add(RigidBody* b) {
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void PhysicsSystem::remove(RigidBody* b) { std::erase(bodies_, b); }
void PhysicsSystem::add(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsSystem::remove(Collider* c) {
  if (!c->staticBody.isNull()) world_.destroyBody(c->staticBody);
  c->staticBody = {};
  std::erase(colliders_, c);
}
void PhysicsSystem::add(SpringJoint* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}
void PhysicsSystem::remove(SpringJoint* j) { std::erase(joints_, j); }

BodyHandle PhysicsSystem::createBodyFor(GameObject& object, const RigidBody* rb) {
  BodyDef def;
  def.position = object.transform().position();
  def.rotation = object.transform().rotation();
  def.userData = packHandle(object);
  if (rb) {
    def.mass = rb->mass();
    def.useGravity = rb->useGravity();
    def.isKinematic = rb->isKinematic();
    def.linearDamping = rb->drag;
    def.angularDamping = rb->angularDrag;
  } else {
    def.mass = 0.0f;
  }
  // Absolute values, because a mirrored object has a negative scale and sizes must stay positive.
  glm::vec3 scale = glm::abs(object.transform().lossyScale());
  const Collider* c = nullptr;
  for (const auto& comp : object.components())
    if (auto* col = dynamic_cast<const Collider*>(comp.get())) {
      // Only the first collider in component order shapes the body.
      c = col;
      break;
    }
  if (c) {
    def.isTrigger = c->isTrigger;
    def.collider.type = c->type;
    def.collider.centre = c->center * scale;
    def.collider.size = c->size * scale;
    // A round cross-section cannot stretch unevenly, so the wider horizontal axis wins: radius 0.5
    // at scale (2, 3, 4) gives 2.
    def.collider.radius = c->radius * std::max(scale.x, scale.z);
    def.collider.height = c->height * scale.y;
    if (c->type == ColliderType::Mesh && c->mesh) {
      // The definition only holds spans into these two member buffers, so they must stay untouched
      // until createBody returns.
      meshVertices_.clear();
      meshIndices_.clear();
      for (const auto& p : c->mesh->positions) meshVertices_.push_back(p * scale);
      for (const auto& sub : c->mesh->subMeshes)
        if (sub.topology == Topology::Triangles) meshIndices_.insert(meshIndices_.end(), sub.indices.begin(), sub.indices.end());
      def.collider.vertices = meshVertices_;
      def.collider.indices = meshIndices_;
    }
  } else {
    // A body with no collider still moves and turns; a small sphere gives it an inertia, and as
    // a trigger it pushes nothing.
    def.isTrigger = true;
    def.collider.type = ColliderType::Sphere;
    def.collider.radius = 0.1f;
  }
  return world_.createBody(def);
}

void PhysicsSystem::ensureStatic(Collider& c) {
  // With a RigidBody on the same object, the collider belongs to that body and gets no static one.
  if (!c.isActiveAndEnabled() || c.gameObject().getComponent<RigidBody>()) return;
  if (world_.isValid(c.staticBody)) {
    // Static colliders follow their object when code moves it.
    world_.setPose(c.staticBody, c.transform().position(), c.transform().rotation());
    return;
  }
  c.staticBody = createBodyFor(c.gameObject(), nullptr);
}

void PhysicsSystem::ensureJoint(SpringJoint& j) {
  if (world_.isValid(j.joint) || !j.isActiveAndEnabled()) return;
  RigidBody* rb = j.gameObject().getComponent<RigidBody>();
  if (!rb) return;
  SpringJointDef def;
  def.body = rb->ensureBody();
  if (RigidBody* other = j.connectedBody.get()) def.connectedBody = other->ensureBody();
  def.anchor = j.anchor;
  def.connectedAnchor = j.connectedAnchor;
  def.spring = j.spring;
  def.damper = j.damper;
  def.minDistance = j.minDistance;
  def.maxDistance = j.maxDistance;
  // A null body would make createSpringJoint log a refusal, and since the joint stays invalid that
  // would repeat every step.
  if (def.body.isNull()) return;
  j.joint = world_.createSpringJoint(def);
}

void PhysicsSystem::physicsStep(float dt) {
  // Joints come after the bodies they attach to. Indexing rather than iterators keeps these loops
  // valid if a call registers another component.
  for (std::size_t i = 0; i < colliders_.size(); ++i) ensureStatic(*colliders_[i]);
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->gameObject().activeInHierarchy()) bodies_[i]->beforeStep();
  for (std::size_t i = 0; i < joints_.size(); ++i) ensureJoint(*joints_[i]);
  world_.step(dt);
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->gameObject().activeInHierarchy()) bodies_[i]->afterStep();
  // Delivered after every afterStep, so handlers run once the step's results have been copied
  // back.
  for (const ContactEvent& e : world_.contactEvents()) {
    GameObject* a = unpackObject(world_.userData(e.a));
    GameObject* b = unpackObject(world_.userData(e.b));
    if (!a || !b) continue;
    auto tell = [&](GameObject* self, GameObject* other, BodyHandle) {
      Contact c;
      c.other = other;
      // Null when the other object is a static collider without a RigidBody.
      c.otherBody = other->getComponent<RigidBody>();
      c.point = e.point;
      c.otherPosition = other->transform().position();
      c.relativeSpeed = e.relativeSpeed;
      for (std::size_t i = 0; i < self->components().size(); ++i)
        if (auto* beh = dynamic_cast<Behaviour*>(self->components()[i].get()))
          if (beh->isActiveAndEnabled()) guarded(self, "onContactBegin", [&] { beh->onContactBegin(c); });
    };
    tell(a, b, e.a);
    tell(b, a, e.b);
  }
}

}  // namespace bc
