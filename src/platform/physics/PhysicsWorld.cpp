/*
 * Wraps a Bullet dynamics world behind generation-checked handles, so callers hold no Bullet
 * pointers. Bodies and joints live in reusable slots, and each public call looks its handle up,
 * checks its numbers and then works on the slot. Bullet's frame for a body sits at its centre of
 * mass along its principal axes, so poses are converted through comFrame on the way in and out. A
 * step applies damping and springs itself, lets Bullet detect collisions, records new contacts
 * just before the solver runs, and finally caps spin.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderShape.h"

namespace bc {
namespace {

// Gaps up to a centimetre count as touching, so a resting body whose gap jitters around zero does
// not report a fresh touch every few steps.
constexpr btScalar kTouchDistance = 0.01f;

// These overloads reject a whole value when a single component is NaN or infinite.
bool isFinite(float v) { return std::isfinite(v); }
bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Bullet multiplies the two bodies' values by default; the game's tuning expects their mean.
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Friction 0.6 against 0.2 gives 0.4, where the product would give 0.12.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar meanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Wraps to 1 rather than 0, so a live slot's generation is never the zero of a default handle.
std::uint32_t nextGeneration(std::uint32_t generation) { return generation == UINT32_MAX ? 1 : generation + 1; }

// Generation in the high half, slot in the low: slot 3, generation 2 becomes 0x0000000200000003.
// The order only has to be consistent, since it serves to sort and compare pairs.
std::uint64_t packed(BodyHandle h) { return (static_cast<std::uint64_t>(h.generation) << 32) | h.slot; }

// Reads back the slot and generation that createBody stored in the body's two user indices, so
// contacts need no lookup table.
BodyHandle handleOf(const btCollisionObject* object) {
  return {static_cast<std::uint32_t>(object->getUserIndex()), static_cast<std::uint32_t>(object->getUserIndex2())};
}

// With the smaller handle always first, a pair has one key whichever way round Bullet lists it.
// The defaulted comparison orders by a, then b, which the sort and binary search in gatherContacts
// rely on.
struct PairKey {
  std::uint64_t a = 0;  // the smaller packed handle
  std::uint64_t b = 0;
  auto operator<=>(const PairKey&) const = default;
};

// One touching manifold. The pointer belongs to Bullet's dispatcher and is used only within the
// gatherContacts call that stored it.
struct TouchingPair {
  PairKey key;
  const btPersistentManifold* manifold = nullptr;
  int point = 0;         // the manifold's deepest point
  bool swapped = false;  // the manifold's body0 is the pair's b
};

// One body's storage, reused after destruction under a new generation. Slots move when the vector
// grows, so a BodySlot reference must not be kept across createBody; the Bullet body itself is on
// the heap and keeps its address.
struct BodySlot {
  std::uint32_t generation = 1;
  bool isLive = false;
  ColliderShape collider;  // declared before body: the body points at its shape
  std::unique_ptr<btRigidBody> body;
  // Bullet's body frame (centre of mass, principal axes) within the owner's body frame.
  btTransform comFrame = btTransform::getIdentity();
  // In the owner's body frame. Follows the collider until setCenterOfMass sets
  // hasCustomCenterOfMass.
  glm::vec3 centerOfMass{0.0f};
  bool hasCustomCenterOfMass = false;
  float mass = 0.0f;  // kept while kinematic, for when the body turns dynamic again
  // Decided in createBody and not changed afterwards.
  bool isStatic = false;
  bool isKinematic = false;
  bool useGravity = true;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  float maxAngularSpeed = 0.0f;
  std::uint64_t userData = 0;

  bool isDynamic() const { return !isStatic && !isKinematic; }
  // Undoes the product made in teleport: world = pose * comFrame, so pose = world *
  // inverse(comFrame). Needs a live slot, as a freed one has no body.
  btTransform pose() const { return body->getWorldTransform() * comFrame.inverse(); }
};

struct JointSlot {
  std::uint32_t generation = 1;
  bool isLive = false;
  SpringJointDef def;
};

// Lets the world read contacts after collision detection and before the solver answers them, so
// a contact's speed is the speed of the impact rather than what is left after it.
class SteppingWorld final : public btDiscreteDynamicsWorld {
 public:
  using Hook = void (*)(void* context);
  SteppingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration, Hook beforeSolve, void* context)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
        beforeSolve_(beforeSolve),
        context_(context) {}

 protected:
  void solveConstraints(btContactSolverInfo& solverInfo) override {
    // Must come before the base call, which changes the velocities the hook reads.
    beforeSolve_(context_);
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
  }

 private:
  Hook beforeSolve_;
  void* context_;
};

}  // namespace

// Holds the Bullet objects and the slots. The world keeps pointers to the four members declared
// above it, so they have to be built before it and destroyed after it.
struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppingWorld world{&dispatcher, &broadphase, &solver, &configuration, &Impl::gatherContactsHook, this};

  std::vector<BodySlot> bodies;  // handle slot N lives at index N - 1
  // Zero-based indices, not handle slots; the one freed last is reused first.
  std::vector<std::uint32_t> freeBodies;
  std::size_t liveBodyCount = 0;
  std::vector<JointSlot> joints;
  std::vector<std::uint32_t> freeJoints;

  std::vector<ContactEvent> events;
  std::vector<TouchingPair> touching;
  // The pairs that touched in the previous step, without duplicates. A pair found here is still
  // touching and makes no new event.
  std::vector<PairKey> touchingBefore;  // sorted
  // Shared by all operations, so one bad value anywhere uses up the single log line for this
  // world.
  bool reportedNonFinite = false;

  Impl() {
    // These callbacks are global in Bullet and so apply to every Bullet world in the process.
    gCalculateCombinedFrictionCallback = &meanFriction;
    gCalculateCombinedRestitutionCallback = &meanRestitution;
    world.setGravity(toBt(kGravity));
  }

  ~Impl() {
    // The world must not outlive its bodies' registrations.
    for (BodySlot& slot : bodies) {
      // The slots are declared after the world and are therefore freed before it, while the
      // world's own destructor still walks the objects left in it. Freed slots hold no body to
      // remove.
      if (slot.isLive) world.removeRigidBody(slot.body.get());
    }
  }

  // Null for a null handle, a slot out of range, a freed slot or one reused under a later
  // generation. The pointer holds only until the slot vector grows.
  BodySlot* find(BodyHandle h) {
    if (h.slot == 0 || h.slot > bodies.size()) return nullptr;
    BodySlot& slot = bodies[h.slot - 1];
    return slot.isLive && slot.generation == h.generation ? &slot : nullptr;
  }
  const BodySlot* find(BodyHandle h) const { return const_cast<Impl*>(this)->find(h); }

  JointSlot* find(JointHandle h) {
    if (h.slot == 0 || h.slot > joints.size()) return nullptr;
    JointSlot& slot = joints[h.slot - 1];
    return slot.isLive && slot.generation == h.generation ? &slot : nullptr;
  }
  const JointSlot* find(JointHandle h) const { return const_cast<Impl*>(this)->find(h); }

  // Game code may compute a NaN now and then; it must not reach Bullet, where it would spread to
  // every body it touches.
  bool accept(bool isValid, const char* operation) {
    if (!isValid && !reportedNonFinite) {
      reportedNonFinite = true;
      logLine(std::string("Physics: ignored a non-finite value given to ") + operation +
              "; later ones are ignored without a line");
    }
    return isValid;
  }

  // Puts Bullet's body frame at the centre of mass along the principal axes, places the collider
  // so that it stays where it is in the owner's frame, and sets mass, inertia, flags and gravity.
  void configure(BodySlot& s, const btTransform& pose) {
    // Expects the body to be outside the world: addRigidBody chooses collision groups and its list
    // of moving bodies from the flags set here, so both callers add the body afterwards.
    btRigidBody& body = *s.body;
    btVector3 moments(0.0f, 0.0f, 0.0f);
    if (s.isDynamic()) {
      const float m = s.mass;
      // From the chosen centre of mass to the collider's own. It is zero by default, which leaves
      // the tensor below diagonal. With mass 2 and d = (0, 3, 0), the x and z moments each grow by
      // 2 * 9 = 18 and y stays as it was.
      const glm::vec3 d = s.collider.massCentre() - s.centerOfMass;
      const btVector3 own = s.collider.inertia(m);
      // The collider's inertia moved to the chosen centre of mass (parallel axes).
      btMatrix3x3 tensor(own.x() + m * (d.y * d.y + d.z * d.z), -m * d.x * d.y, -m * d.x * d.z,  //
                         -m * d.x * d.y, own.y() + m * (d.x * d.x + d.z * d.z), -m * d.y * d.z,  //
                         -m * d.x * d.z, -m * d.y * d.z, own.z() + m * (d.x * d.x + d.y * d.y));
      btMatrix3x3 axes;
      // Bullet stores only three moments, so the tensor is turned until it is diagonal. The tensor
      // is overwritten with the result, and axes receives the rotation from the principal axes to
      // the owner's frame.
      tensor.diagonalize(axes, 1e-6f, 32);
      moments.setValue(tensor[0][0], tensor[1][1], tensor[2][2]);
      s.comFrame = btTransform(axes, toBt(s.centerOfMass));
    } else {
      // Nothing pushes these bodies, so Bullet's frame can simply sit on the collider.
      s.comFrame = btTransform(btMatrix3x3::getIdentity(), toBt(s.collider.centre()));
    }
    // The collider as seen from Bullet's frame. For static and kinematic bodies comFrame equals
    // the collider's placement, so the product is the identity and no compound is needed.
    s.collider.place(s.comFrame.inverse() * btTransform(btMatrix3x3::getIdentity(), toBt(s.collider.centre())));
    // Has to follow place, which can switch between the bare shape and the compound.
    body.setCollisionShape(s.collider.shape());

    // Clears only the two kind bits, so a trigger's no-response flag survives every rebuild.
    const int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (s.isDynamic()) {
      // Mass goes in before gravity, because Bullet turns the gravity acceleration into a force
      // using the mass it holds at that moment.
      body.setMassProps(s.mass, moments);
      body.setCollisionFlags(flags);
      body.setGravity(s.useGravity ? toBt(kGravity) : btVector3(0, 0, 0));
    } else {
      // Zero mass makes Bullet raise the static flag by itself. Writing the flags afterwards
      // replaces it, which is what lets a kinematic body be kinematic only.
      body.setMassProps(0.0f, moments);
      body.setCollisionFlags(
          flags | (s.isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
      body.setGravity(btVector3(0, 0, 0));
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Comes last: it uses the new comFrame, and setting the transform also makes Bullet recompute
    // the world inertia from the new moments.
    teleport(s, pose);
  }

  // Places the body so that the owner's frame lands on pose, without touching its velocities. With
  // an unrotated pose at (5, 0, 0) and a centre of mass at (0, 1, 0), Bullet's origin goes to (5,
  // 1, 0).
  void teleport(BodySlot& s, const btTransform& pose) {
    const btTransform placed = pose * s.comFrame;
    s.body->setCenterOfMassTransform(placed);
    // Bullet keeps a kinematic body's previous transform here to derive its velocity; a teleport
    // must not read as motion.
    s.body->setInterpolationWorldTransform(placed);
  }

  // Shape, mass or kind changes: Bullet caches collision algorithms per pair by shape type, so the
  // body leaves the world and comes back, which drops those caches.
  template <typename Change>
  void rebuild(BodySlot& s, Change&& change) {
    // Read before change and configure run, since configure replaces comFrame and the old world
    // transform would then decode to a different pose. The handle stays the same, so a pair that
    // goes on touching through a rebuild is not reported again.
    const btTransform pose = s.pose();
    world.removeRigidBody(s.body.get());
    change();
    configure(s, pose);
    world.addRigidBody(s.body.get());
  }

  void addForce(BodyHandle h, const btVector3& force, const btVector3* worldPoint, ForceMode mode) {
    BodySlot* s = find(h);
    if (!s || !s->isDynamic()) return;
    btRigidBody& body = *s->body;
    // Bullet takes the point of attack relative to the centre of mass. Without a point the arm is
    // zero and the push causes no turning.
    const btVector3 arm = worldPoint ? *worldPoint - body.getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (mode) {
      case ForceMode::Force:
        body.applyForce(force, arm);
        break;
      case ForceMode::Acceleration:
        // Bullet divides by the mass again, which cancels this factor: 2 m/s² on a 5 kg body is
        // passed on as 10 N.
        body.applyForce(force * s->mass, arm);
        break;
      case ForceMode::Impulse:
        body.applyImpulse(force, arm);
        break;
      case ForceMode::VelocityChange:
        body.applyImpulse(force * s->mass, arm);
        break;
    }
  }

  void addTorque(BodyHandle h, const btVector3& torque, ForceMode mode) {
    BodySlot* s = find(h);
    if (!s || !s->isDynamic()) return;
    btRigidBody& body = *s->body;
    switch (mode) {
      case ForceMode::Force:
        body.applyTorque(torque);
        break;
      case ForceMode::Acceleration:
        // Torque is inertia times angular acceleration, so multiplying by the inertia cancels the
        // division Bullet does later.
        body.applyTorque(worldInertia(body) * torque);
        break;
      case ForceMode::Impulse:
        body.applyTorqueImpulse(torque);
        break;
      case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + torque);
        break;
    }
  }

  // Bullet keeps the moments along the body's principal axes; R * diag(I) * R^T turns them into a
  // world-space tensor. Scaling the basis multiplies its columns, which supplies the R * diag(I)
  // part.
  static btMatrix3x3 worldInertia(const btRigidBody& body) {
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    return basis.scaled(body.getLocalInertia()) * basis.transpose();
  }

  // An anchor without a live body is taken to be in world space already, as for a joint tied to a
  // fixed point.
  btVector3 anchorInWorld(BodyHandle h, const glm::vec3& anchor) const {
    const BodySlot* s = find(h);
    return s ? s->pose() * toBt(anchor) : toBt(anchor);
  }

  // Writes a usable copy of def into out; false (logged) when it names no live body.
  bool checkJoint(const SpringJointDef& def, SpringJointDef& out) {
    // The refusals come before out is written, and bad numbers are repaired only after them.
    // Callers change nothing on false, so a failed update leaves the existing joint as it was.
    if (!find(def.body)) {
      logLine("Physics: spring joint names no live body; joint not made");
      return false;
    }
    // A null connected body means a world anchor, but a stale one is refused: applySprings would
    // otherwise read its local anchor as a world point.
    if (!def.connectedBody.isNull() && !find(def.connectedBody)) {
      logLine("Physics: spring joint's connected body is gone; joint not made");
      return false;
    }
    if (def.connectedBody == def.body) {
      logLine("Physics: spring joint connects a body to itself; joint not made");
      return false;
    }
    out = def;
    if (!isFinite(out.anchor) || !isFinite(out.connectedAnchor)) {
      logLine("Physics: spring joint anchor is not finite; using the body's origin");
      if (!isFinite(out.anchor)) out.anchor = glm::vec3(0.0f);
      if (!isFinite(out.connectedAnchor)) out.connectedAnchor = glm::vec3(0.0f);
    }
    const SpringJointDef defaults;
    if (!isFinite(out.spring) || out.spring < 0.0f || !isFinite(out.damper) || out.damper < 0.0f) {
      logLine("Physics: spring joint spring or damper is negative or not finite; using the defaults");
      if (!isFinite(out.spring) || out.spring < 0.0f) out.spring = defaults.spring;
      if (!isFinite(out.damper) || out.damper < 0.0f) out.damper = defaults.damper;
    }
    if (!isFinite(out.minDistance) || out.minDistance < 0.0f || !isFinite(out.maxDistance) || out.maxDistance < 0.0f) {
      logLine("Physics: spring joint distance range is negative or not finite; using 0");
      if (!isFinite(out.minDistance) || out.minDistance < 0.0f) out.minDistance = 0.0f;
      if (!isFinite(out.maxDistance) || out.maxDistance < 0.0f) out.maxDistance = 0.0f;
    }
    // Runs after the repairs because comparisons with NaN are false. A range of 3 to -1 first
    // becomes 3 to 0 and is then swapped to 0 to 3.
    if (out.minDistance > out.maxDistance) {
      logLine("Physics: spring joint minimum distance exceeds its maximum; swapping them");
      std::swap(out.minDistance, out.maxDistance);
    }
    return true;
  }

  // Joined bodies normally pass through each other, as a line passes through the rod tip.
  void ignoreCollisions(const SpringJointDef& def, bool ignore) {
    if (def.collideConnected || def.connectedBody.isNull()) return;
    BodySlot* a = find(def.body);
    BodySlot* b = find(def.connectedBody);
    if (!a || !b) return;
    // Set on both bodies, so the answer does not depend on which of the two Bullet asks.
    a->body->setIgnoreCollisionCheck(b->body.get(), ignore);
    b->body->setIgnoreCollisionCheck(a->body.get(), ignore);
    if (ignore && a->body->getBroadphaseHandle() && b->body->getBroadphaseHandle()) {
      // A pair that already touches would otherwise keep its stale contacts in the solver.
      broadphase.getOverlappingPairCache()->removeOverlappingPair(a->body->getBroadphaseHandle(),
                                                                  b->body->getBroadphaseHandle(), &dispatcher);
    }
  }

  void releaseJoint(std::uint32_t index) {
    JointSlot& joint = joints[index];
    // Needs the joint's definition and both bodies, so it runs before the definition is cleared,
    // and destroyBody calls this before it frees the body. Otherwise the other body's ignore list
    // would keep a pointer to freed memory.
    ignoreCollisions(joint.def, false);
    joint.isLive = false;
    joint.def = SpringJointDef{};
    joint.generation = nextGeneration(joint.generation);
    freeJoints.push_back(index);
  }

  // Velocity of a point of the body at the end of the coming step if only gravity and the forces
  // added so far acted on it.
  static btVector3 predictedVelocity(const btRigidBody& body, const btVector3& arm, float dt) {
    // Gravity is added separately because Bullet puts it into the total force only inside
    // stepSimulation, which runs after the springs.
    const btVector3 linear =
        body.getLinearVelocity() + (body.getTotalForce() * body.getInvMass() + body.getGravity()) * dt;
    const btVector3 angular = body.getAngularVelocity() + body.getInvInertiaTensorWorld() * body.getTotalTorque() * dt;
    return linear + angular.cross(arm);
  }

  // The spring and damper act as one implicit step (backward Euler along the joint's line), which
  // stays stable however stiff the spring is for the masses it joins. The step's other forces are
  // part of the prediction, so a weight hangs exactly where spring and gravity balance.
  void applySprings(float dt) {
    // Impulses change velocities at once, so each joint already sees the effect of the ones before
    // it.
    for (const JointSlot& joint : joints) {
      if (!joint.isLive) continue;
      const SpringJointDef& def = joint.def;
      BodySlot* a = find(def.body);
      BodySlot* b = find(def.connectedBody);
      if (!a) continue;
      const btVector3 pa = a->pose() * toBt(def.anchor);
      const btVector3 pb = b ? b->pose() * toBt(def.connectedAnchor) : toBt(def.connectedAnchor);
      const btVector3 delta = pa - pb;
      const btScalar length = delta.length();
      // Signed: positive pulls the anchors together, negative pushes them apart. With a range of 1
      // to 3, a length of 4 gives 1, 0.5 gives -0.5, and 2 leaves the joint idle, damper included.
      btScalar stretch = 0.0f;
      if (length > def.maxDistance) {
        stretch = length - def.maxDistance;
      } else if (length < def.minDistance) {
        stretch = length - def.minDistance;
      } else {
        continue;
      }
      if (length < 1e-6f) continue;  // no direction to push along
      const btVector3 n = delta / length;

      const btVector3 ra = pa - a->body->getCenterOfMassPosition();
      const btVector3 va = predictedVelocity(*a->body, ra, dt);
      // How much speed along n one unit of impulse gives the anchor: the linear part plus the
      // turning part. When the line passes through the centre of mass the second term is zero, so
      // a 2 kg body gives 0.5.
      btScalar inverseMass = a->body->getInvMass() + ra.cross(n).dot(a->body->getInvInertiaTensorWorld() * ra.cross(n));
      btVector3 rb(0, 0, 0);
      btVector3 vb(0, 0, 0);
      if (b) {
        rb = pb - b->body->getCenterOfMassPosition();
        vb = predictedVelocity(*b->body, rb, dt);
        inverseMass += b->body->getInvMass() + rb.cross(n).dot(b->body->getInvInertiaTensorWorld() * rb.cross(n));
      }
      // Neither end can move, as between two kinematic bodies.
      if (inverseMass <= 0.0f) continue;
      // Positive while the anchors move apart.
      const btScalar stretchSpeed = (va - vb).dot(n);
      const btScalar softness = def.damper * dt + def.spring * dt * dt;
      // Solves impulse = -dt * (spring * newStretch + damper * newSpeed), where newSpeed =
      // stretchSpeed + inverseMass * impulse and newStretch = stretch + dt * newSpeed. With spring
      // 100, damper 0, dt 0.1, stretch 1, no speed and inverse mass 1, softness is 1 and the
      // impulse is -10 / 2 = -5. The stretch then falls to 0.5, and 100 * 0.5 * 0.1 is 5 again.
      const btScalar impulse = -(def.spring * dt * stretch + softness * stretchSpeed) / (1.0f + inverseMass * softness);
      a->body->applyImpulse(n * impulse, ra);
      if (b) b->body->applyImpulse(-n * impulse, rb);
    }
  }

  static void gatherContactsHook(void* context) { static_cast<Impl*>(context)->gatherContacts(); }

  // Compares the pairs touching now with those of the previous step and records an event for each
  // new one. Runs inside the Bullet step, while velocities are still those from before the solver.
  void gatherContacts() {
    touching.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      int deepest = -1;
      // Starting at the limit makes one comparison do both jobs: reject points that are too far
      // apart and find the deepest. Gaps of 0.02, 0.004 and -0.001 select the third; negative
      // means overlap.
      btScalar deepestDistance = kTouchDistance;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btScalar distance = manifold->getContactPoint(p).getDistance();
        if (distance <= deepestDistance) {
          deepest = p;
          deepestDistance = distance;
        }
      }
      if (deepest < 0) continue;
      const std::uint64_t h0 = packed(handleOf(manifold->getBody0()));
      const std::uint64_t h1 = packed(handleOf(manifold->getBody1()));
      const bool swapped = h1 < h0;
      touching.push_back({swapped ? PairKey{h1, h0} : PairKey{h0, h1}, manifold, deepest, swapped});
    }
    // Sorting puts manifolds of the same pair side by side, so comparing neighbours finds
    // duplicates, and it lets touchingBefore be filled already in order.
    std::sort(touching.begin(), touching.end(),
              [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; });

    for (std::size_t i = 0; i < touching.size(); ++i) {
      const TouchingPair& pair = touching[i];
      if (i > 0 && touching[i - 1].key == pair.key) continue;  // compound shapes give one manifold per part
      if (std::binary_search(touchingBefore.begin(), touchingBefore.end(), pair.key)) continue;
      const btManifoldPoint& point = pair.manifold->getContactPoint(pair.point);
      const btRigidBody* body0 = btRigidBody::upcast(pair.manifold->getBody0());
      const btRigidBody* body1 = btRigidBody::upcast(pair.manifold->getBody1());
      const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      // Velocity at the contact itself, so the spin of either body counts.
      const btVector3 v0 = body0->getVelocityInLocalPoint(at - body0->getCenterOfMassPosition());
      const btVector3 v1 = body1->getVelocityInLocalPoint(at - body1->getCenterOfMassPosition());
      ContactEvent event;
      // The event's a is the lower packed handle, matching the pair key; the normal flips along
      // with it.
      event.a = handleOf(pair.swapped ? body1 : body0);
      event.b = handleOf(pair.swapped ? body0 : body1);
      event.point = toGlm(at);
      // Bullet's normal points from body1 toward body0.
      event.normal = toGlm(pair.swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
      // The full length of the velocity difference, so sliding along the surface counts as well as
      // approach.
      event.relativeSpeed = (v0 - v1).length();
      events.push_back(event);
    }

    // Replaced as a whole, so a pair that separates for one step is reported afresh when it
    // touches again.
    touchingBefore.clear();
    for (std::size_t i = 0; i < touching.size(); ++i) {
      if (i == 0 || !(touching[i - 1].key == touching[i].key)) touchingBefore.push_back(touching[i].key);
    }
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyHandle PhysicsWorld::createBody(const BodyDef& def) {
  Impl& w = *impl_;
  const BodyDef defaults;
  BodyDef d = def;
  // Repairs are made on a copy, one property at a time, before a slot is taken. Falling back to
  // mass 0 still leaves a body flagged as kinematic kinematic.
  if (!isFinite(d.mass) || d.mass < 0.0f) {
    logLine("Physics: body mass is negative or not finite; making the body static");
    d.mass = 0.0f;
  }
  if (!isFinite(d.position)) {
    logLine("Physics: body position is not finite; using the origin");
    d.position = glm::vec3(0.0f);
  }
  if (!isFinite(d.rotation) || glm::length(d.rotation) < 1e-6f) {
    logLine("Physics: body rotation is not a usable quaternion; using no rotation");
    d.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  // Any usable length is accepted and scaled to one, since only unit quaternions are pure
  // rotations.
  d.rotation = glm::normalize(d.rotation);
  if (!isFinite(d.linearDamping) || d.linearDamping < 0.0f || !isFinite(d.angularDamping) || d.angularDamping < 0.0f) {
    logLine("Physics: body damping is negative or not finite; using the defaults");
    if (!isFinite(d.linearDamping) || d.linearDamping < 0.0f) d.linearDamping = defaults.linearDamping;
    if (!isFinite(d.angularDamping) || d.angularDamping < 0.0f) d.angularDamping = defaults.angularDamping;
  }
  if (!isFinite(d.maxAngularSpeed) || d.maxAngularSpeed <= 0.0f) {
    logLine("Physics: body maximum angular speed is not positive; using the default");
    d.maxAngularSpeed = defaults.maxAngularSpeed;
  }
  if (!isFinite(d.friction) || d.friction < 0.0f || !isFinite(d.restitution) || d.restitution < 0.0f ||
      d.restitution > 1.0f) {
    logLine("Physics: body friction or restitution is out of range; using the defaults");
    if (!isFinite(d.friction) || d.friction < 0.0f) d.friction = defaults.friction;
    if (!isFinite(d.restitution) || d.restitution < 0.0f || d.restitution > 1.0f) d.restitution = defaults.restitution;
  }

  std::uint32_t index = 0;
  if (!w.freeBodies.empty()) {
    // destroyBody has already advanced this slot's generation, so handles to its former body do
    // not match the new one.
    index = w.freeBodies.back();
    w.freeBodies.pop_back();
  } else {
    index = static_cast<std::uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  // Taken only after emplace_back, which may move all the slots.
  BodySlot& s = w.bodies[index];
  s.isLive = true;
  s.isKinematic = d.isKinematic;
  s.isStatic = d.mass == 0.0f && !d.isKinematic;
  s.mass = d.mass > 0.0f ? d.mass : 1.0f;  // a kinematic body made without mass weighs 1 if it turns dynamic
  s.useGravity = d.useGravity;
  s.linearDamping = d.linearDamping;
  s.angularDamping = d.angularDamping;
  s.maxAngularSpeed = d.maxAngularSpeed;
  s.userData = d.userData;
  // Depends on the kind flags set above: static and kinematic bodies keep mesh triangles, dynamic
  // ones get the hull. The centre of mass on the next line is read from the finished shape.
  s.collider.build(d.collider, !s.isDynamic());
  s.centerOfMass = s.collider.massCentre();
  s.hasCustomCenterOfMass = false;

  // Mass 0 is a placeholder; configure sets the real mass, inertia and kind.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.collider.shape());
  info.m_friction = d.friction;
  info.m_restitution = d.restitution;
  // Damping is applied by step() in the form the game's values were tuned for.
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.0f;
  s.body = std::make_unique<btRigidBody>(info);
  // handleOf reads these two back, so they must match the handle returned below.
  s.body->setUserIndex(static_cast<int>(index + 1));
  s.body->setUserIndex2(static_cast<int>(s.generation));
  // Bodies never sleep: buoyancy and motors push them every step, and a sleeping body would
  // swallow a force or a new velocity until something woke it.
  s.body->setActivationState(DISABLE_DEACTIVATION);
  // Gravity is per body, never overwritten by the world.
  s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (d.isTrigger) s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Goes before addRigidBody, which sorts the body by the flags that configure sets.
  w.configure(s, btTransform(toBt(d.rotation), toBt(d.position)));
  w.world.addRigidBody(s.body.get());
  ++w.liveBodyCount;
  return {index + 1, s.generation};
}

void PhysicsWorld::destroyBody(BodyHandle body) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (!s) return;
  // Joints go first, while both of their bodies still exist for releaseJoint to reconnect.
  for (std::uint32_t j = 0; j < w.joints.size(); ++j) {
    const JointSlot& joint = w.joints[j];
    if (joint.isLive && (joint.def.body == body || joint.def.connectedBody == body)) w.releaseJoint(j);
  }
  // Out of the world before being freed, and the body before the shape it points at.
  w.world.removeRigidBody(s->body.get());
  s->body.reset();
  s->collider.reset();
  s->isLive = false;
  // Makes every remaining copy of the handle stale. It also keeps an old entry in touchingBefore
  // from matching the slot's next body.
  s->generation = nextGeneration(s->generation);
  w.freeBodies.push_back(body.slot - 1);
  --w.liveBodyCount;
}

bool PhysicsWorld::isValid(BodyHandle body) const { return impl_->find(body) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->liveBodyCount; }

std::uint64_t PhysicsWorld::userData(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s ? s->userData : 0;
}

// The owner's origin, not Bullet's, which sits at the centre of mass or on the collider.
glm::vec3 PhysicsWorld::position(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s ? toGlm(s->pose().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s ? glm::normalize(toGlm(s->pose().getRotation())) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::setPosition(BodyHandle body, glm::vec3 position) { setPose(body, position, rotation(body)); }

void PhysicsWorld::setRotation(BodyHandle body, glm::quat rotation) { setPose(body, position(body), rotation); }

void PhysicsWorld::setPose(BodyHandle body, glm::vec3 position, glm::quat rotation) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  // The handle is tested first, so a bad value for a dead body does not use up the log line. A
  // near-zero quaternion is refused because it cannot be normalised.
  if (!s || !w.accept(isFinite(position) && isFinite(rotation) && glm::length(rotation) > 1e-6f, "setPose")) return;
  w.teleport(*s, btTransform(toBt(glm::normalize(rotation)), toBt(position)));
}

void PhysicsWorld::moveKinematic(BodyHandle body, glm::vec3 position, glm::quat rotation) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (!s || !w.accept(isFinite(position) && isFinite(rotation) && glm::length(rotation) > 1e-6f, "moveKinematic")) {
    return;
  }
  const btTransform target(toBt(glm::normalize(rotation)), toBt(position));
  // Bodies of other kinds simply jump to the target and gain no velocity from it.
  if (!s->isKinematic) {
    w.teleport(*s, target);
    return;
  }
  // Only the current transform moves; the step derives the velocity from the previous one.
  s->body->setWorldTransform(target * s->comFrame);
}

// Measured at the centre of mass. For a kinematic body that can differ from Bullet's own origin,
// which sits on the collider, so Bullet's linear velocity alone would not do.
glm::vec3 PhysicsWorld::velocity(BodyHandle body) const { return velocityAtPoint(body, worldCenterOfMass(body)); }

glm::vec3 PhysicsWorld::angularVelocity(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s ? toGlm(s->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyHandle body, glm::vec3 velocity) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (s && s->isDynamic() && w.accept(isFinite(velocity), "setVelocity")) s->body->setLinearVelocity(toBt(velocity));
}

void PhysicsWorld::setAngularVelocity(BodyHandle body, glm::vec3 angularVelocity) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (s && s->isDynamic() && w.accept(isFinite(angularVelocity), "setAngularVelocity")) {
    s->body->setAngularVelocity(toBt(angularVelocity));
  }
}

glm::vec3 PhysicsWorld::velocityAtPoint(BodyHandle body, glm::vec3 worldPoint) const {
  const BodySlot* s = impl_->find(body);
  if (!s || !isFinite(worldPoint)) return glm::vec3(0.0f);
  // Linear velocity plus spin crossed with the arm: a body turning at 2 rad/s moves at 6 m/s three
  // metres from its axis.
  return toGlm(s->body->getVelocityInLocalPoint(toBt(worldPoint) - s->body->getCenterOfMassPosition()));
}

float PhysicsWorld::mass(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  // A static slot stores a mass of 1 internally, so 0 is reported explicitly.
  return s && !s->isStatic ? s->mass : 0.0f;
}

void PhysicsWorld::setMass(BodyHandle body, float mass) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (!s || s->isStatic || !w.accept(isFinite(mass), "setMass") || mass <= 0.0f) return;
  // A kinematic body only remembers the mass; configure uses it once the body turns dynamic.
  if (!s->isDynamic()) {
    s->mass = mass;
    return;
  }
  // Inertia grows with mass, so both are worked out again.
  w.rebuild(*s, [&] { s->mass = mass; });
}

glm::vec3 PhysicsWorld::centerOfMass(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s ? s->centerOfMass : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::worldCenterOfMass(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s ? toGlm(s->pose() * toBt(s->centerOfMass)) : glm::vec3(0.0f);
}

void PhysicsWorld::setCenterOfMass(BodyHandle body, glm::vec3 localPoint) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (!s || !w.accept(isFinite(localPoint), "setCenterOfMass")) return;
  auto change = [&] {
    s->centerOfMass = localPoint;
    // From now on setCollider leaves the centre of mass alone, until resetCenterOfMass is called.
    s->hasCustomCenterOfMass = true;
  };
  // Only dynamic bodies place Bullet's frame by this point; for others storing it is enough until
  // setKinematic rebuilds them.
  if (s->isDynamic()) {
    w.rebuild(*s, change);
  } else {
    change();
  }
}

void PhysicsWorld::resetCenterOfMass(BodyHandle body) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (!s) return;
  auto change = [&] {
    s->centerOfMass = s->collider.massCentre();
    s->hasCustomCenterOfMass = false;
  };
  if (s->isDynamic()) {
    w.rebuild(*s, change);
  } else {
    change();
  }
}

bool PhysicsWorld::usesGravity(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s && s->useGravity;
}

void PhysicsWorld::setUseGravity(BodyHandle body, bool useGravity) {
  BodySlot* s = impl_->find(body);
  if (!s) return;
  // Remembered for kinematic bodies too, and applied when they turn dynamic.
  s->useGravity = useGravity;
  if (s->isDynamic()) s->body->setGravity(useGravity ? toBt(kGravity) : btVector3(0, 0, 0));
}

bool PhysicsWorld::isKinematic(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s && s->isKinematic;
}

void PhysicsWorld::setKinematic(BodyHandle body, bool isKinematic) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  // Static bodies stay static, and an unchanged flag skips the cost of a rebuild.
  if (!s || s->isStatic || s->isKinematic == isKinematic) return;
  w.rebuild(*s, [&] {
    s->isKinematic = isKinematic;
    // Dynamic bodies need the convex hull, so a mesh changes shape along with the flag, before
    // configure reads its inertia.
    s->collider.setConcave(isKinematic);
  });
}

bool PhysicsWorld::isStatic(BodyHandle body) const {
  const BodySlot* s = impl_->find(body);
  return s && s->isStatic;
}

void PhysicsWorld::setDamping(BodyHandle body, float linearDamping, float angularDamping) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (!s || !w.accept(isFinite(linearDamping) && isFinite(angularDamping), "setDamping")) return;
  // Negative values become 0 here, whereas createBody replaces them with the defaults.
  s->linearDamping = std::max(0.0f, linearDamping);
  s->angularDamping = std::max(0.0f, angularDamping);
}

void PhysicsWorld::setCollider(BodyHandle body, const ColliderDef& collider) {
  Impl& w = *impl_;
  BodySlot* s = w.find(body);
  if (!s) return;
  w.rebuild(*s, [&] {
    s->collider.build(collider, !s->isDynamic());
    // An automatic centre of mass moves with the new shape; a custom one stays where the caller
    // put it.
    if (!s->hasCustomCenterOfMass) s->centerOfMass = s->collider.massCentre();
  });
}

void PhysicsWorld::addForce(BodyHandle body, glm::vec3 force, ForceMode mode) {
  if (impl_->accept(isFinite(force), "addForce")) impl_->addForce(body, toBt(force), nullptr, mode);
}

void PhysicsWorld::addRelativeForce(BodyHandle body, glm::vec3 force, ForceMode mode) {
  // Turned by the owner's rotation, not by Bullet's principal axes, which the caller does not see.
  if (impl_->accept(isFinite(force), "addRelativeForce"))
    impl_->addForce(body, toBt(rotation(body) * force), nullptr, mode);
}

void PhysicsWorld::addForceAtPosition(BodyHandle body, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (!impl_->accept(isFinite(force) && isFinite(worldPoint), "addForceAtPosition")) return;
  const btVector3 point = toBt(worldPoint);
  impl_->addForce(body, toBt(force), &point, mode);
}

void PhysicsWorld::addTorque(BodyHandle body, glm::vec3 torque, ForceMode mode) {
  if (impl_->accept(isFinite(torque), "addTorque")) impl_->addTorque(body, toBt(torque), mode);
}

void PhysicsWorld::addRelativeTorque(BodyHandle body, glm::vec3 torque, ForceMode mode) {
  if (impl_->accept(isFinite(torque), "addRelativeTorque")) impl_->addTorque(body, toBt(rotation(body) * torque), mode);
}

JointHandle PhysicsWorld::createSpringJoint(const SpringJointDef& def) {
  Impl& w = *impl_;
  SpringJointDef checked;
  // Checked before a slot is taken, so a refused definition uses nothing up and yields a null
  // handle.
  if (!w.checkJoint(def, checked)) return {};
  std::uint32_t index = 0;
  if (!w.freeJoints.empty()) {
    index = w.freeJoints.back();
    w.freeJoints.pop_back();
  } else {
    index = static_cast<std::uint32_t>(w.joints.size());
    w.joints.emplace_back();
  }
  JointSlot& joint = w.joints[index];
  joint.isLive = true;
  joint.def = checked;
  w.ignoreCollisions(joint.def, true);
  return {index + 1, joint.generation};
}

void PhysicsWorld::destroyJoint(JointHandle joint) {
  if (impl_->find(joint)) impl_->releaseJoint(joint.slot - 1);
}

bool PhysicsWorld::isValid(JointHandle joint) const { return impl_->find(joint) != nullptr; }

SpringJointDef PhysicsWorld::springJoint(JointHandle joint) const {
  const JointSlot* j = impl_->find(joint);
  return j ? j->def : SpringJointDef{};
}

void PhysicsWorld::setSpringJoint(JointHandle joint, const SpringJointDef& def) {
  Impl& w = *impl_;
  JointSlot* j = w.find(joint);
  SpringJointDef checked;
  if (!j || !w.checkJoint(def, checked)) return;
  // The old pair collides again before the definition is replaced, because the new one may name
  // other bodies or allow collisions.
  w.ignoreCollisions(j->def, false);
  j->def = checked;
  w.ignoreCollisions(j->def, true);
}

float PhysicsWorld::jointDistance(JointHandle joint) const {
  const JointSlot* j = impl_->find(joint);
  if (!j) return 0.0f;
  // The plain distance between the anchors, not the stretch beyond the rest range.
  return (impl_->anchorInWorld(j->def.body, j->def.anchor) -
          impl_->anchorInWorld(j->def.connectedBody, j->def.connectedAnchor))
      .length();
}

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  // Cleared even when dt is refused, so no events from an earlier step are seen twice.
  w.events.clear();
  if (!w.accept(isFinite(dt), "step") || dt <= 0.0f) return;
  for (BodySlot& s : w.bodies) {
    if (!s.isLive || !s.isDynamic()) continue;
    btRigidBody& body = *s.body;
    // Damping 3 at dt 0.02 keeps 0.94 of the speed. The floor at 0 stops strong damping from
    // reversing the motion. This precedes the springs, which predict from the damped velocities.
    if (s.linearDamping > 0.0f)
      body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - s.linearDamping * dt));
    if (s.angularDamping > 0.0f) {
      body.setAngularVelocity(body.getAngularVelocity() * std::max(0.0f, 1.0f - s.angularDamping * dt));
    }
  }
  w.applySprings(dt);
  // Zero substeps makes Bullet take one step of exactly dt instead of saving up time for fixed
  // steps, so contacts are gathered once per call.
  w.world.stepSimulation(dt, 0, dt);
  for (BodySlot& s : w.bodies) {
    if (!s.isLive || !s.isDynamic()) continue;
    // A cap on spin keeps small, fast-turning bodies from tunnelling and from blowing up the solver.
    const btVector3 spin = s.body->getAngularVelocity();
    const btScalar speed = spin.length();
    // Scales the spin without changing its axis: 14 rad/s under a cap of 7 is halved.
    if (speed > s.maxAngularSpeed) s.body->setAngularVelocity(spin * (s.maxAngularSpeed / speed));
  }
}

// A view of the internal list, valid until the next step clears it.
std::span<const ContactEvent> PhysicsWorld::contactEvents() const { return impl_->events; }

}  // namespace bc
