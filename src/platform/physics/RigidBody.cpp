/*
 * Joins the components to the PhysicsWorld held by the current PhysicsSystem, mostly by turning
 * calls on a component into calls on a body or joint handle. Velocity and force calls go through
 * ensureBody(), which makes the body on demand. Around a step, beforeStep() sends transform
 * changes to the world and afterStep() writes simulated poses back; both use the last written pose
 * to tell moves made by code from moves made by the simulation. Without a current system, setters
 * still keep their fields and getters return defaults.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/PhysicsSystem.h"

namespace bc {
namespace {
PhysicsWorld* world() {
  PhysicsSystem* s = PhysicsSystem::current();
  return s ? &s->world() : nullptr;
}
}  // namespace

// --- Collider ----------------------------------------------------------------------------------

void Collider::onAttach() {
  Behaviour::onAttach();
  if (PhysicsSystem* s = PhysicsSystem::current()) s->add(this);
}
void RigidBody::onAttach() {
  Behaviour::onAttach();
  if (PhysicsSystem* s = PhysicsSystem::current()) s->add(this);
}
void SpringJoint::onAttach() {
  Behaviour::onAttach();
  if (PhysicsSystem* s = PhysicsSystem::current()) s->add(this);
}

Collider::~Collider() {
  if (PhysicsSystem* s = PhysicsSystem::current()) s->remove(this);
}

void Collider::refresh() {
  PhysicsSystem* s = PhysicsSystem::current();
  if (!s) return;
  // The shape belongs to the RigidBody's body here, so that whole body is rebuilt. Destroying the
  // old one also destroys the joints attached to it.
  if (RigidBody* rb = gameObject().getComponent<RigidBody>()) {
    rb->dropBody();
    rb->ensureBody();
  } else {
    if (!staticBody.isNull()) s->world().destroyBody(staticBody);
    staticBody = {};
    s->ensureStatic(*this);
  }
}

void Collider::onHierarchyActiveChanged(bool active) {
  Behaviour::onHierarchyActiveChanged(active);
  PhysicsSystem* s = PhysicsSystem::current();
  if (!s) return;
  if (active) {
    s->add(this);
  } else if (!staticBody.isNull()) {
    s->world().destroyBody(staticBody);
    staticBody = {};
  }
}

// --- RigidBody ---------------------------------------------------------------------------------

RigidBody::~RigidBody() {
  dropBody();
  if (PhysicsSystem* s = PhysicsSystem::current()) s->remove(this);
}

// Const so that getters can create the body too. Returns a null handle when there is no system or
// the object is inactive; the world ignores null handles, so callers pass the result on unchecked.
BodyHandle RigidBody::ensureBody() const {
  PhysicsSystem* s = PhysicsSystem::current();
  if (!s) return {};
  // Asks the world instead of testing for null, because a handle can outlive its body.
  if (s->world().isValid(body_)) return body_;
  if (!gameObject().activeInHierarchy()) return {};
  auto* self = const_cast<RigidBody*>(this);
  self->body_ = s->createBodyFor(gameObject(), this);
  // Without this starting record, the first beforeStep() would compare against an old pose and
  // teleport the new body.
  self->writtenPosition_ = transform().position();
  self->writtenRotation_ = transform().rotation();
  // A new body starts with its collider's centre, so a centre set by code has to be applied again
  // after each rebuild.
  if (comSet_) s->world().setCenterOfMass(body_, com_);
  s->add(self);
  return body_;
}

void RigidBody::dropBody() {
  if (PhysicsWorld* w = world()) w->destroyBody(body_);
  body_ = {};
}

void RigidBody::onHierarchyActiveChanged(bool active) {
  Behaviour::onHierarchyActiveChanged(active);
  // An inactive object leaves the simulation and comes back where its transform is.
  if (!active) dropBody();
}

void RigidBody::setMass(float m) {
  mass_ = m;
  // Uses body_ as it is, so changing the mass doesn't create a body; a null or stale handle is
  // ignored.
  if (PhysicsWorld* w = world()) w->setMass(body_, m);
}
void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  if (PhysicsWorld* w = world()) w->setUseGravity(body_, on);
}
void RigidBody::setKinematic(bool on) {
  kinematic_ = on;
  if (PhysicsWorld* w = world()) w->setKinematic(body_, on);
}

glm::vec3 RigidBody::velocity() const {
  PhysicsWorld* w = world();
  return w ? w->velocity(ensureBody()) : glm::vec3(0.0f);
}
void RigidBody::setVelocity(const glm::vec3& v) {
  if (PhysicsWorld* w = world()) w->setVelocity(ensureBody(), v);
}
glm::vec3 RigidBody::angularVelocity() const {
  PhysicsWorld* w = world();
  return w ? w->angularVelocity(ensureBody()) : glm::vec3(0.0f);
}
void RigidBody::setAngularVelocity(const glm::vec3& v) {
  if (PhysicsWorld* w = world()) w->setAngularVelocity(ensureBody(), v);
}
glm::vec3 RigidBody::pointVelocity(const glm::vec3& p) const {
  PhysicsWorld* w = world();
  return w ? w->velocityAtPoint(ensureBody(), p) : glm::vec3(0.0f);
}
glm::vec3 RigidBody::centerOfMass() const {
  PhysicsWorld* w = world();
  // Asking for the centre doesn't create a body. Until one exists the answer is the stored value,
  // zero if none was set.
  return w && w->isValid(body_) ? w->centerOfMass(body_) : com_;
}
void RigidBody::setCenterOfMass(const glm::vec3& local) {
  com_ = local;
  comSet_ = true;
  if (PhysicsWorld* w = world()) w->setCenterOfMass(ensureBody(), local);
}
glm::vec3 RigidBody::worldCenterOfMass() const {
  PhysicsWorld* w = world();
  return w ? w->worldCenterOfMass(ensureBody()) : transform().position();
}

void RigidBody::addForce(const glm::vec3& f, ForceMode m) {
  if (PhysicsWorld* w = world()) w->addForce(ensureBody(), f, m);
}
void RigidBody::addRelativeForce(const glm::vec3& f, ForceMode m) {
  if (PhysicsWorld* w = world()) w->addRelativeForce(ensureBody(), f, m);
}
void RigidBody::addForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode m) {
  if (PhysicsWorld* w = world()) w->addForceAtPosition(ensureBody(), f, p, m);
}
void RigidBody::addTorque(const glm::vec3& t, ForceMode m) {
  if (PhysicsWorld* w = world()) w->addTorque(ensureBody(), t, m);
}
void RigidBody::addRelativeTorque(const glm::vec3& t, ForceMode m) {
  if (PhysicsWorld* w = world()) w->addRelativeTorque(ensureBody(), t, m);
}

void RigidBody::beforeStep() {
  PhysicsWorld* w = world();
  BodyHandle b = ensureBody();
  if (!w || b.isNull()) return;
  // Both drags are public fields with no setter to forward a change, so they are sent before each
  // step.
  w->setDamping(b, drag, angularDrag);
  glm::vec3 p = transform().position();
  glm::quat q = transform().rotation();
  // The dot product is the cosine of half the angle between the rotations, so 0.999999 lets
  // through turns above about 0.16 degrees. The absolute value is needed because q and -q are the
  // same rotation.
  bool moved = glm::length(p - writtenPosition_) > 1e-6f || std::abs(glm::dot(q, writtenRotation_)) < 0.999999f;
  // Sent even when unmoved, since the world takes velocity from the change of pose: 0.1 units in a
  // 0.02 s step reads as 5 units per second.
  if (kinematic_) w->moveKinematic(b, p, q);
  else if (moved) w->setPose(b, p, q);  // code moved the object: the body follows
}

void RigidBody::afterStep() {
  PhysicsWorld* w = world();
  if (!w || !w->isValid(body_)) return;
  // A kinematic body follows its transform, so nothing is copied back.
  if (!kinematic_) {
    transform().setPosition(w->position(body_));
    transform().setRotation(w->rotation(body_));
  }
  // Read back from the transform, not the world, so rounding in storing the pose isn't mistaken
  // for a move at the next step.
  writtenPosition_ = transform().position();
  writtenRotation_ = transform().rotation();
}

// --- SpringJoint -------------------------------------------------------------------------------

SpringJoint::~SpringJoint() {
  if (PhysicsWorld* w = world()) w->destroyJoint(joint);
  if (PhysicsSystem* s = PhysicsSystem::current()) s->remove(this);
}

void SpringJoint::refresh() {
  // The old joint goes first; once its handle is overwritten, nothing here could destroy it.
  if (PhysicsWorld* w = world()) w->destroyJoint(joint);
  joint = {};
  if (PhysicsSystem* s = PhysicsSystem::current()) s->ensureJoint(*this);
}

void SpringJoint::onHierarchyActiveChanged(bool active) {
  Behaviour::onHierarchyActiveChanged(active);
  if (!active) {
    if (PhysicsWorld* w = world()) w->destroyJoint(joint);
    joint = {};
  }
}

}  // namespace bc
