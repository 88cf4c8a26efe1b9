#pragma once
// Plain values exchanged with a PhysicsWorld: handles, the definitions bodies and joints are made
// from, force modes and contact events. Nothing here depends on Bullet or on scene objects, so a
// component wrapper can hold these by value.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>

namespace bc {

// A body of one PhysicsWorld. The slot starts at one so that a zero handle is null; the generation
// moves on whenever the slot is freed, so a handle kept past destroyBody reads as stale.
struct BodyHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool isNull() const { return slot == 0; }
  friend bool operator==(BodyHandle, BodyHandle) = default;
};

// A joint of one PhysicsWorld; same rules as BodyHandle.
struct JointHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool isNull() const { return slot == 0; }
  friend bool operator==(JointHandle, JointHandle) = default;
};

// How a force or torque argument is read. For torques, "mass" means the body's inertia.
enum class ForceMode {
  Force,           // newtons, spread over the next step: heavier bodies respond less
  Acceleration,    // metres per second squared, spread over the next step, whatever the mass
  Impulse,         // newton-seconds, applied at once: heavier bodies respond less
  VelocityChange,  // metres per second, applied at once, whatever the mass
};

enum class ColliderType { Box, Sphere, Capsule, Mesh };

struct ColliderDef {
  ColliderType type = ColliderType::Box;
  glm::vec3 size{1.0f};  // box: full edge lengths
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule: end to end, caps included, along the body's y axis
  // Mesh: triangles, three indices each. Read only while the body is created or its collider
  // replaced; the world keeps its own copy. Static and kinematic bodies collide with the
  // triangles themselves, dynamic bodies with their convex hull.
  std::span<const glm::vec3> vertices;
  std::span<const std::uint32_t> indices;
  glm::vec3 centre{0.0f};  // where the collider sits in the body's frame
};

struct BodyDef {
  float mass = 1.0f;  // kilograms; 0 makes a static body (unless kinematic), and it stays static
  bool isKinematic = false;  // moved only by code (moveKinematic); pushes others, feels nothing
  bool useGravity = true;
  bool isTrigger = false;      // reports contacts, but nothing is pushed back by it
  float linearDamping = 0.0f;  // per second: each step scales the velocity by max(0, 1 - damping * dt)
  float angularDamping = 0.05f;
  float maxAngularSpeed = 7.0f;  // radians per second
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  ColliderDef collider;
  float friction = 0.6f;       // two touching bodies use the mean of their values
  float restitution = 0.0f;    // bounciness 0..1, also averaged over the pair
  std::uint64_t userData = 0;  // the caller's own tag, e.g. which component owns the body
};

// A soft distance joint: no force while the anchors are between minDistance and maxDistance
// apart, a spring and damper along the line between them outside that range.
struct SpringJointDef {
  BodyHandle body;                  // must be live
  BodyHandle connectedBody;         // null: connectedAnchor is a fixed point in the world
  glm::vec3 anchor{0.0f};           // in body's frame
  glm::vec3 connectedAnchor{0.0f};  // in connectedBody's frame, or in the world
  float spring = 10.0f;             // newtons per metre outside the rest range
  float damper = 0.2f;              // newtons per metre per second of stretching speed
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
  bool collideConnected = false;  // whether the two joined bodies still collide with each other
};

// Two bodies started touching in the step just taken.
struct ContactEvent {
  BodyHandle a;
  BodyHandle b;
  glm::vec3 point{0.0f};       // world, midway between the two surfaces
  glm::vec3 normal{0.0f};      // world, pointing from b toward a
  float relativeSpeed = 0.0f;  // speed of a relative to b at point, before the contact pushed back
};

}  // namespace bc
