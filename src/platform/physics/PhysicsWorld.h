#pragma once
// Rigid bodies, spring joints and contact-begin events on Bullet, addressed by handles so that
// the engine's rigid-body component can wrap a body without this world knowing about scene
// objects.
//
// Coordinates are the game's own (left-handed, +y up, +z forward) and pass to Bullet unchanged:
// its dynamics only combine components through cross products and quaternion products, which give
// the same numbers whichever hand the axes are read with. A torque about +y therefore turns +z
// toward +x, as the game's rotations do.
//
// A body's frame is the pose its owner sees (position, rotation). Its centre of mass and collider
// centre are points in that frame; Bullet's own body frame sits at the centre of mass, along the
// principal axes of inertia, and never shows through this interface.
//
// Every operation takes any handle: a null or stale one is ignored and getters answer defaults.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/physics/PhysicsTypes.h"

namespace bc {

class PhysicsWorld {
 public:
  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Bad values in the definition are logged and replaced by safe ones; a body is always made.
  BodyHandle createBody(const BodyDef& def);
  // Also destroys every joint attached to the body.
  void destroyBody(BodyHandle body);
  bool isValid(BodyHandle body) const;
  std::size_t bodyCount() const;
  std::uint64_t userData(BodyHandle body) const;

  // Pose of the body's frame. Setting it teleports the body and keeps its velocities and the
  // forces added so far.
  glm::vec3 position(BodyHandle body) const;
  glm::quat rotation(BodyHandle body) const;
  void setPosition(BodyHandle body, glm::vec3 position);
  void setRotation(BodyHandle body, glm::quat rotation);
  void setPose(BodyHandle body, glm::vec3 position, glm::quat rotation);
  // Kinematic bodies: placed at this pose for the next step, which reads the move from the last
  // step's pose as the body's velocity, so it pushes what it sweeps into. Other bodies are simply
  // teleported.
  void moveKinematic(BodyHandle body, glm::vec3 position, glm::quat rotation);

  // Linear velocity is that of the centre of mass; angular velocity is in world axes, rad/s.
  // Setting either only acts on dynamic bodies.
  glm::vec3 velocity(BodyHandle body) const;
  glm::vec3 angularVelocity(BodyHandle body) const;
  void setVelocity(BodyHandle body, glm::vec3 velocity);
  void setAngularVelocity(BodyHandle body, glm::vec3 angularVelocity);
  glm::vec3 velocityAtPoint(BodyHandle body, glm::vec3 worldPoint) const;

  // 0 for static bodies. A new mass must be positive; static bodies keep 0.
  float mass(BodyHandle body) const;
  void setMass(BodyHandle body, float mass);
  // In the body's frame; by default the collider's centre (for a mesh, the middle of its bounds).
  // Moving it leaves the collider where it is and changes only how the body responds to forces.
  glm::vec3 centerOfMass(BodyHandle body) const;
  glm::vec3 worldCenterOfMass(BodyHandle body) const;
  void setCenterOfMass(BodyHandle body, glm::vec3 localPoint);
  void resetCenterOfMass(BodyHandle body);

  bool usesGravity(BodyHandle body) const;
  void setUseGravity(BodyHandle body, bool useGravity);
  bool isKinematic(BodyHandle body) const;
  void setKinematic(BodyHandle body, bool isKinematic);  // static bodies stay static
  bool isStatic(BodyHandle body) const;
  void setDamping(BodyHandle body, float linearDamping, float angularDamping);
  // Replaces the collider; the centre of mass follows the new collider unless it was set.
  void setCollider(BodyHandle body, const ColliderDef& collider);

  // Forces act on dynamic bodies only and are cleared after the next step. "Relative" ones are
  // given in the body's own axes.
  void addForce(BodyHandle body, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(BodyHandle body, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(BodyHandle body, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(BodyHandle body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(BodyHandle body, glm::vec3 torque, ForceMode mode = ForceMode::Force);

  // Null when the definition names no live body (logged).
  JointHandle createSpringJoint(const SpringJointDef& def);
  void destroyJoint(JointHandle joint);
  bool isValid(JointHandle joint) const;
  // A stale handle reads a default definition.
  SpringJointDef springJoint(JointHandle joint) const;
  void setSpringJoint(JointHandle joint, const SpringJointDef& def);
  // Current distance between the two anchors; 0 for a stale handle.
  float jointDistance(JointHandle joint) const;

  // One fixed step of dt seconds, then the contact-begin events of that step.
  void step(float dt);
  // Pairs that touch in this step and did not in the previous one, one event per pair, ordered
  // by handle. Valid until the next step.
  std::span<const ContactEvent> contactEvents() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bc
