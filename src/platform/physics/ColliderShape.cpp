/*
 * Turns a collider definition into a Bullet shape. build() corrects the input into the object's
 * own fields and buildChild() makes the shape from those, so setConcave() can rebuild a mesh
 * without the definition. place() then wraps that child in a compound if it needs an offset or
 * rotation. A rebuild discards child and compound alike, so place() and shape() have to be called
 * again after it, and pointers from shape() taken earlier are dead.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"

namespace bc {
namespace {

// Bullet grows a hull outward by its margin; a thin one keeps a mesh body resting close to its
// visible surface.
constexpr float kHullMargin = 0.005f;
// Bullet misbehaves with zero extents; flat colliders get this thickness instead.
constexpr float kMinExtent = 0.001f;

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Non-finite or negative lengths are errors; merely tiny ones are raised to kMinExtent quietly.
float checkedLength(float value, const char* what) {
  if (std::isfinite(value) && value >= 0.0f) return std::max(value, kMinExtent);
  char line[160];
  std::snprintf(line, sizeof line, "Physics: collider %s %g is invalid; using %g", what, static_cast<double>(value),
                static_cast<double>(kMinExtent));
  logLine(line);
  return kMinExtent;
}

// The offset is compared as a squared length, so 1e-12 means a distance of 1e-6. q and -q are the
// same rotation, hence the absolute value of w.
bool isIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().getW()) - 1.0f) < 1e-7f;
}

}  // namespace

ColliderShape::~ColliderShape() = default;

void ColliderShape::reset() {
  // Users go before what they use: the compound points at the child, a concave child at
  // triangles_, and triangles_ at the two vectors.
  compound_.reset();
  child_.reset();
  triangles_.reset();
  vertices_.clear();
  indices_.clear();
}

void ColliderShape::build(const ColliderDef& def, bool concave) {
  reset();
  type_ = def.type;
  concave_ = concave;
  centre_ = def.centre;
  if (!isFinite(centre_)) {
    logLine("Physics: collider centre is not finite; using the body's origin");
    centre_ = glm::vec3(0.0f);
  }
  switch (type_) {
    case ColliderType::Box:
      size_ = {checkedLength(def.size.x, "width"), checkedLength(def.size.y, "height"),
               checkedLength(def.size.z, "depth")};
      break;
    case ColliderType::Sphere:
      radius_ = checkedLength(def.radius, "radius");
      break;
    case ColliderType::Capsule:
      // Set before height_, which depends on it: radius 0.5 with height 0.6 gives height_ 1.0, and
      // buildChild() then passes a straight part of 0.
      radius_ = checkedLength(def.radius, "radius");
      // Shorter than its two caps, a capsule is a sphere.
      height_ = std::max(checkedLength(def.height, "height"), 2.0f * radius_);
      break;
    case ColliderType::Mesh: {
      const std::size_t triangleCount = def.indices.size() / 3;
      // Ten indices make three triangles and one leftover, logged as 1 dropped of 4.
      const std::size_t leftover = def.indices.size() % 3 != 0 ? 1 : 0;  // a last, incomplete triangle
      std::size_t dropped = leftover;
      vertices_.assign(def.vertices.begin(), def.vertices.end());
      indices_.reserve(triangleCount * 3);
      // Grown only by corners of kept triangles, so unused or non-finite vertices cannot shift
      // meshMiddle_.
      glm::vec3 low(INFINITY), high(-INFINITY);
      for (std::size_t t = 0; t < triangleCount; ++t) {
        const std::uint32_t* corner = &def.indices[t * 3];
        // The range test has to come first: && then keeps a bad index from being used to read
        // vertices_.
        const bool usable = std::all_of(
            corner, corner + 3, [&](std::uint32_t i) { return i < vertices_.size() && isFinite(vertices_[i]); });
        if (!usable) {
          ++dropped;
          continue;
        }
        for (int k = 0; k < 3; ++k) {
          indices_.push_back(static_cast<int>(corner[k]));
          low = glm::min(low, vertices_[corner[k]]);
          high = glm::max(high, vertices_[corner[k]]);
        }
      }
      if (dropped > 0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "Physics: mesh collider dropped %zu of %zu triangles (index out of range or vertex not finite)",
                      dropped, triangleCount + leftover);
        logLine(line);
      }
      if (indices_.empty()) {
        logLine("Physics: mesh collider has no usable triangles; using a 1 mm box");
        // Frees the mesh data but leaves centre_ alone, so the replacement box keeps the
        // collider's centre.
        reset();
        type_ = ColliderType::Box;
        size_ = glm::vec3(kMinExtent);
      } else {
        meshMiddle_ = (low + high) * 0.5f;
      }
      break;
    }
  }
  buildChild();
}

// Other types ignore the call. For a mesh, vertices_ and indices_ survive, and the shape is
// rebuilt from them as a hull or a triangle mesh.
void ColliderShape::setConcave(bool concave) {
  if (type_ != ColliderType::Mesh || concave == concave_) return;
  concave_ = concave;
  compound_.reset();
  child_.reset();
  triangles_.reset();
  buildChild();
}

void ColliderShape::buildChild() {
  switch (type_) {
    case ColliderType::Box:
      child_ = std::make_unique<btBoxShape>(toBt(size_ * 0.5f));
      break;
    case ColliderType::Sphere:
      child_ = std::make_unique<btSphereShape>(radius_);
      break;
    case ColliderType::Capsule:
      // Bullet's height is the straight part between the caps.
      child_ = std::make_unique<btCapsuleShape>(radius_, height_ - 2.0f * radius_);
      break;
    case ColliderType::Mesh:
      if (concave_) {
        // Bullet keeps these pointers and copies nothing, so vertices_ and indices_ must not be
        // resized or freed while the child exists.
        triangles_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(vertices_.size()), glm::value_ptr(vertices_[0]), static_cast<int>(sizeof(glm::vec3)));
        child_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
      } else {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips recomputing the bounds for each point; recalcLocalAabb() does it
        // once below. Corners shared by triangles are added repeatedly, and optimizeConvexHull()
        // reduces the points to those of the hull.
        for (int i : indices_) hull->addPoint(toBt(vertices_[static_cast<std::size_t>(i)]), false);
        hull->optimizeConvexHull();
        if (hull->getNumPoints() == 0) {  // a hull of a degenerate mesh can come back empty
          for (int i : indices_) hull->addPoint(toBt(vertices_[static_cast<std::size_t>(i)]), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        child_ = std::move(hull);
      }
      break;
  }
}

void ColliderShape::place(const btTransform& colliderInBodyFrame) {
  // Without an offset the child is used directly, sparing Bullet the compound layer. Crossing
  // between the two cases changes what shape() returns, so fetch it again after placing.
  if (isIdentity(colliderInBodyFrame)) {
    compound_.reset();
    return;
  }
  if (!compound_) {
    compound_ = std::make_unique<btCompoundShape>(false, 1);
    compound_->addChildShape(colliderInBodyFrame, child_.get());
  } else {
    // Moving the child inside the existing compound keeps the pointer from shape() valid.
    compound_->updateChildTransform(0, colliderInBodyFrame);
  }
}

btCollisionShape* ColliderShape::shape() const { return compound_ ? compound_.get() : child_.get(); }

// A mesh's vertices need not surround its origin, so the middle of their bounding box is added:
// corners (0, 0, 0) and (2, 4, 2) add (1, 2, 1).
glm::vec3 ColliderShape::massCentre() const { return type_ == ColliderType::Mesh ? centre_ + meshMiddle_ : centre_; }

// Asks the child rather than the compound, so the transform given to place() has no effect on the
// result. Zero or negative mass, a concave mesh or a missing child gives zero moments.
btVector3 ColliderShape::inertia(float mass) const {
  btVector3 moments(0.0f, 0.0f, 0.0f);
  // Bullet cannot give a triangle mesh inertia; only bodies that never move by force use one.
  if (child_ && mass > 0.0f && !(type_ == ColliderType::Mesh && concave_)) child_->calculateLocalInertia(mass, moments);
  return moments;
}

}  // namespace bc
