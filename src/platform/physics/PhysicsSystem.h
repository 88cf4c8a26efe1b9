#pragma once
// Frame step 4's physics: before each fixed step, bodies moved by code follow their transforms;
// after it, dynamic bodies write their transforms and contact-begin events reach the behaviours
// of both objects.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace bc {

class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  void physicsStep(float dt) override;

  PhysicsWorld& world() { return world_; }
  static PhysicsSystem* current();

  // Component bookkeeping.
  void add(RigidBody* body);
  void remove(RigidBody* body);
  void add(Collider* collider);
  void remove(Collider* collider);
  void add(SpringJoint* joint);
  void remove(SpringJoint* joint);
  BodyHandle createBodyFor(GameObject& object, const RigidBody* body);
  void ensureStatic(Collider& collider);
  void ensureJoint(SpringJoint& joint);

 private:
  Engine& engine_;
  PhysicsWorld world_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<SpringJoint*> joints_;
  std::vector<glm::vec3> meshVertices_;
  std::vector<std::uint32_t> meshIndices_;
};

}  // namespace bc
