#include "world/Catenary.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace brine {
namespace {

constexpr float kFallbackResolution = 0.1f;
constexpr float kFallbackCatenary = 10.0f;

// The rotation that turns +y onto `v`; none for a zero vector.
glm::quat turnUpOnto(const glm::vec3& v) {
  const float length = glm::length(v);
  if (!(length > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 d = v / length;
  const float c = d.y;
  // Straight down: any half turn about a horizontal axis will do.
  if (c < -0.999999f) return glm::quat(0.0f, 1.0f, 0.0f, 0.0f);
  const glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), d);
  return glm::normalize(glm::quat(1.0f + c, axis.x, axis.y, axis.z));
}

// Whether the physics has a body made from the collider's shape. The physics makes a missing
// one lazily at its next step, which comes after the mesh's arrays were released.
bool colliderHasBody(const bc::MeshCollider& collider) {
  bc::PhysicsSystem* physics = bc::PhysicsSystem::current();
  if (!physics) return true;
  if (const auto* body = collider.gameObject().getComponent<bc::RigidBody>())
    return physics->world().isValid(body->body());
  return physics->world().isValid(collider.staticBody);
}

template <typename T>
void releaseArray(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

float Catenary::CosH(float t) { return (std::exp(t) + std::exp(-t)) * 0.5f; }

float Catenary::calculateCatenary(float a, float x) { return a * CosH(x / a); }

float Catenary::GetHeightByPrimitive(bc::PrimitiveType kind) {
  switch (kind) {
    case bc::PrimitiveType::Capsule:
    case bc::PrimitiveType::Cylinder: return 2.0f;
    default: return 1.0f;
  }
}

void Catenary::reportOnce(bool& flag, const char* what) {
  if (flag) return;
  flag = true;
  bc::logLine("Catenary: " + gameObject().path() + " " + what);
}

void Catenary::onEnable() {
  if (!isRoutineRunning("ReleaseAfterDraw")) startRoutine(ReleaseAfterDraw(), "ReleaseAfterDraw");
  // Built at once, so that the collider has its shape before the next physics step.
  if (p1 && p2) Regenerate();
}

void Catenary::start() { Regenerate(); }

void Catenary::update() { Regenerate(); }

void Catenary::onDisable() {
  // Switched off on an object that stays: nothing rebuilds the wire, so it needs its arrays to
  // stay drawn.
  bc::GameObject& self = gameObject();
  const bool leaving = self.isMarkedForDestroy() || (self.scene() && self.scene()->unloading);
  if (released_ && self.activeInHierarchy() && !leaving) fillWire(buildPoints_);
}

void Catenary::Regenerate() {
  bc::GameObject* first = p1.get();
  bc::GameObject* second = p2.get();
  if (!first || !second) {
    reportOnce(reportedNoEnds_, "has no p1 or p2; the wire is not built");
    return;
  }
  const glm::vec3 start = first->transform().position();
  const glm::vec3 end = second->transform().position();
  const float d = glm::distance(start, end);
  if (!std::isfinite(d)) {
    reportOnce(reportedBadEnds_, "has an end that is not a finite point; the wire is not built");
    return;
  }
  if (!(wireResolution > 0.0f) || !std::isfinite(wireResolution)) {
    reportOnce(reportedBadSpacing_, "has a wireResolution that is not a positive number; using 0.1");
    wireResolution = kFallbackResolution;
  }
  double a = wireCatenary;
  if (!(a > 0.0) || !std::isfinite(a)) {
    reportOnce(reportedBadCatenary_, "has a wireCatenary that is not a positive number; using 10");
    a = kFallbackCatenary;
  }

  // The point count comes from the designer's spacing every time, and the points share the span
  // evenly; the spacing itself is never rewritten, so ends that move keep their detail. The
  // tolerance keeps a span of a whole number of spacings from losing a point to rounding.
  double count = std::floor(static_cast<double>(d) / static_cast<double>(wireResolution) + 1.0 + 1e-3);
  int n = 2;
  float spacing = wireResolution;
  if (count >= 2.0) {
    if (count > kMaxWirePoints) {
      reportOnce(reportedTooLong_, "has its ends too far apart for its spacing; the point count is capped");
      count = kMaxWirePoints;
    }
    n = static_cast<int>(count);
    spacing = d / static_cast<float>(n - 1);
  }
  // Otherwise the ends are closer than one spacing: one straight segment.

  points_.resize(static_cast<std::size_t>(n));
  points_.front() = start;
  points_.back() = end;
  if (n > 2) {
    const glm::vec3 u = (end - start) / d;
    const double half = 0.5 * static_cast<double>(d);
    const double top = a * std::cosh(-half / a);
    for (int i = 1; i < n - 1; ++i) {
      const float along = spacing * static_cast<float>(i);
      glm::vec3 p = start + u * along;
      p.y -= static_cast<float>(top - a * std::cosh((static_cast<double>(along) - half) / a));
      points_[static_cast<std::size_t>(i)] = p;
    }
  }
  GenerateWithPrimitive(points_);
}

void Catenary::GenerateWithPrimitive(const std::vector<glm::vec3>& points) {
  if (primitive == bc::PrimitiveType::Plane || primitive == bc::PrimitiveType::Quad) primitive = bc::PrimitiveType::Cube;
  if (points.size() < 2) {
    reportOnce(reportedFewPoints_, "was given fewer than two wire points; the wire is not built");
    return;
  }
  if (&points != &buildPoints_) buildPoints_.assign(points.begin(), points.end());

  transform().setPosition((buildPoints_.front() + buildPoints_.back()) * 0.5f);
  fillWire(buildPoints_);

  if (auto* renderer = gameObject().getComponent<bc::MeshRenderer>()) {
    renderer->mesh = mesh_;
  } else {
    reportOnce(reportedNoRenderer_, "has no MeshRenderer; the wire is not drawn");
  }
  if (auto* collider = gameObject().getComponent<bc::MeshCollider>()) {
    const bool changed = colliderShapeChanged();
    if (changed || collider->mesh != mesh_ || !colliderHasBody(*collider)) {
      collider->mesh = mesh_;
      collider->refresh();
    }
  } else {
    reportOnce(reportedNoCollider_, "has no MeshCollider; the wire does not collide");
  }
  releasePending_ = true;
}

bool Catenary::colliderShapeChanged() {
  const glm::mat4 frame = transform().localToWorldMatrix();
  if (colliderMesh_ == mesh_.get() && colliderRadius_ == wireRadius && colliderPrimitive_ == primitive &&
      colliderFrame_ == frame && colliderPoints_ == buildPoints_)
    return false;
  colliderMesh_ = mesh_.get();
  colliderRadius_ = wireRadius;
  colliderPrimitive_ = primitive;
  colliderFrame_ = frame;
  colliderPoints_.assign(buildPoints_.begin(), buildPoints_.end());
  return true;
}

void Catenary::fillWire(const std::vector<glm::vec3>& points) {
  const bc::Mesh& shape = *bc::Primitives::get(primitive);
  const std::size_t vertexCount = shape.positions.size();
  const std::size_t normalCount = shape.normals.size();
  const std::size_t uvCount = shape.uvs.size();
  std::size_t indexCount = 0;
  for (const bc::SubMesh& sub : shape.subMeshes)
    if (sub.topology == bc::Topology::Triangles) indexCount += sub.indices.size();
  const float h = GetHeightByPrimitive(primitive);

  if (!mesh_) mesh_ = std::make_shared<bc::Mesh>();
  bc::Mesh& mesh = *mesh_;
  mesh.name = "Taurlin";
  const std::size_t segments = points.size() - 1;
  mesh.positions.resize(segments * vertexCount);
  mesh.normals.resize(segments * normalCount);
  mesh.uvs.resize(segments * uvCount);
  mesh.colors.clear();
  mesh.subMeshes.resize(1);
  bc::SubMesh& triangles = mesh.subMeshes[0];
  triangles.topology = bc::Topology::Triangles;
  triangles.indices.resize(segments * indexCount);

  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  // The template stands on its base instead of its middle, so that it runs from a to b.
  const glm::mat4 lift = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, h * 0.5f, 0.0f));
  for (std::size_t s = 0; s < segments; ++s) {
    const glm::vec3 a = points[s];
    const glm::vec3 b = points[s + 1];
    const glm::quat turn = turnUpOnto(b - a);
    const glm::vec3 size(2.0f * wireRadius, glm::length(b - a) / h, 2.0f * wireRadius);
    const glm::mat4 m = toLocal * glm::translate(glm::mat4(1.0f), a) * glm::mat4_cast(turn) *
                        glm::scale(glm::mat4(1.0f), size) * lift;

    glm::vec3* positions = mesh.positions.data() + s * vertexCount;
    for (std::size_t i = 0; i < vertexCount; ++i) positions[i] = glm::vec3(m * glm::vec4(shape.positions[i], 1.0f));
    glm::vec3* normals = mesh.normals.data() + s * normalCount;
    for (std::size_t i = 0; i < normalCount; ++i) normals[i] = turn * shape.normals[i];
    glm::vec2* uvs = mesh.uvs.data() + s * uvCount;
    for (std::size_t i = 0; i < uvCount; ++i) uvs[i] = shape.uvs[i];

    std::uint32_t* out = triangles.indices.data() + s * indexCount;
    const auto offset = static_cast<std::uint32_t>(s * vertexCount);
    for (const bc::SubMesh& sub : shape.subMeshes) {
      if (sub.topology != bc::Topology::Triangles) continue;
      for (std::uint32_t index : sub.indices) *out++ = index + offset;
    }
  }
  mesh.markChanged();
  released_ = false;
}

bc::Routine Catenary::ReleaseAfterDraw() {
  while (true) {
    co_await bc::endOfFrame();
    if (releasePending_ && isActiveAndEnabled()) releaseReadableCopy();
  }
}

void Catenary::releaseReadableCopy() {
  releasePending_ = false;
  if (!mesh_) return;
  // No markChanged: the version and bounds stay, so the renderer keeps the buffers it has.
  releaseArray(mesh_->positions);
  releaseArray(mesh_->normals);
  releaseArray(mesh_->uvs);
  releaseArray(mesh_->colors);
  for (bc::SubMesh& sub : mesh_->subMeshes) releaseArray(sub.indices);
  released_ = true;
}

void Catenary::GenerateWithLine(const std::vector<glm::vec3>& points) {
  auto* line = gameObject().getComponent<bc::LineRenderer>();
  if (!line) {
    reportOnce(reportedNoLine_, "has no LineRenderer for its line points");
    return;
  }
  line->setPositionCount(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) line->setPosition(static_cast<int>(i), points[i]);
}

}  // namespace brine
