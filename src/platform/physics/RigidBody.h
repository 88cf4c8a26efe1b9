#pragma once
// The engine's physics components over PhysicsWorld: a RigidBody moves its object; a Collider
// gives it a shape (a collider without a RigidBody is a static body); a SpringJoint ties a body
// to another body or to a point in the world. Bodies are made on first use and follow their
// transforms when code moves them; after each physics step, dynamic bodies write their
// transforms.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/physics/PhysicsTypes.h"

namespace bc {

class Mesh;
class PhysicsSystem;

class Collider : public Behaviour {
 public:
  ColliderType type = ColliderType::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule, along y
  std::shared_ptr<const Mesh> mesh;  // mesh collider
  bool isTrigger = false;

  ~Collider() override;
  // Rebuilds the shape after fields changed (a mesh collider whose mesh was refilled).
  void refresh();
  void onHierarchyActiveChanged(bool active) override;
  void onAttach() override;
  // Static body of a collider with no RigidBody on its object.
  BodyHandle staticBody;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() { type = ColliderType::Box; }
};
class SphereCollider : public Collider {
 public:
  SphereCollider() { type = ColliderType::Sphere; }
};
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() { type = ColliderType::Capsule; }
};
class MeshCollider : public Collider {
 public:
  MeshCollider() { type = ColliderType::Mesh; }
};

class RigidBody : public Behaviour {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  float drag = 0.0f;
  float angularDrag = 0.05f;

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);
  glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
  // In the body's own frame.
  glm::vec3 centerOfMass() const;
  void setCenterOfMass(const glm::vec3& local);
  glm::vec3 worldCenterOfMass() const;

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void onHierarchyActiveChanged(bool active) override;
  void onAttach() override;

  // --- physics system side ---
  BodyHandle body() const { return body_; }
  BodyHandle ensureBody() const;
  void dropBody();
  void afterStep();
  void beforeStep();

 private:
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  glm::vec3 com_{0.0f};
  bool comSet_ = false;
  mutable BodyHandle body_;
  glm::vec3 writtenPosition_{0.0f};
  glm::quat writtenRotation_{1, 0, 0, 0};
};

class SpringJoint : public Behaviour {
 public:
  ~SpringJoint() override;
  Ref<RigidBody> connectedBody;   // empty: connectedAnchor is a point in the world
  glm::vec3 anchor{0.0f};          // in this body's frame
  glm::vec3 connectedAnchor{0.0f};
  float spring = 10.0f;
  float damper = 0.2f;
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
  // Re-reads the fields (after changing them).
  void refresh();
  void onHierarchyActiveChanged(bool active) override;
  void onAttach() override;
  JointHandle joint;
};

}  // namespace bc
