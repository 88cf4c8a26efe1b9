#pragma once
// The Bullet shapes behind one body's collider. Bullet puts a body's origin at its centre of mass;
// when that is not where the collider sits, the collider goes into a one-child compound that
// carries the offset, so the collider stays put in the body's frame.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace bc {

class ColliderShape {
 public:
  ColliderShape() = default;
  ~ColliderShape();
  ColliderShape(ColliderShape&&) noexcept = default;
  // Moving assigns the Bullet shapes in an order that could free one still pointed at.
  ColliderShape& operator=(ColliderShape&&) = delete;

  // Validates the definition (one log line, then a safe substitute, on bad input) and builds the
  // shape. A mesh becomes a triangle mesh when concave is true and a convex hull otherwise.
  void build(const ColliderDef& def, bool concave);
  // Switches a mesh between triangles and hull; other shapes do not change.
  void setConcave(bool concave);
  // Where the collider's own origin sits in Bullet's body frame. Identity drops the compound.
  void place(const btTransform& colliderInBodyFrame);
  void reset();

  btCollisionShape* shape() const;
  // Collider origin in the owner's body frame.
  const glm::vec3& centre() const { return centre_; }
  // The point the collider's own inertia is taken about, in the owner's body frame: its centre,
  // or for a mesh the middle of its bounds.
  glm::vec3 massCentre() const;
  // Principal moments about massCentre, along the body's axes.
  btVector3 inertia(float mass) const;

 private:
  void buildChild();

  ColliderType type_ = ColliderType::Box;
  glm::vec3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  glm::vec3 centre_{0.0f};
  glm::vec3 meshMiddle_{0.0f};
  bool concave_ = false;
  // Mesh data, valid triangles only; Bullet's triangle mesh reads it in place.
  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;
  // Declared in the order they depend on each other, so they are freed in reverse.
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  std::unique_ptr<btCollisionShape> child_;
  std::unique_ptr<btCompoundShape> compound_;
};

}  // namespace bc
