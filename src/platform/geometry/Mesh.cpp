/*
 * Gives each mesh an identity and keeps its derived data in step with its public arrays. Every
 * mesh, copies included, takes a new id from an atomic counter and adds it to the released list
 * when destroyed. After editing the arrays, call markChanged; recalculateNormals does so itself.
 */
#include "platform/geometry/Mesh.h"

#include "platform/geometry/ReleasedIds.h"

#include <algorithm>
#include <atomic>

namespace bc {
namespace {
std::atomic<std::uint64_t> nextMeshId{1};
// Never destroyed: meshes held by static caches die after every other static.
ReleasedIds& released() {
  static auto* ids = new ReleasedIds;
  return *ids;
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}
Mesh::~Mesh() {
  released().add(id_);
}
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      subMeshes(other.subMeshes),
      id_(nextMeshId++),
      bounds_(other.bounds_) {}
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  positions = other.positions;
  normals = other.normals;
  uvs = other.uvs;
  colors = other.colors;
  subMeshes = other.subMeshes;
  // The id stays the same on assignment, so the version is what shows that the contents differ.
  markChanged();
  return *this;
}

void Mesh::clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  // The sub-meshes and their topologies stay; only their indices go.
  for (auto& s : subMeshes) s.indices.clear();
}

void Mesh::markChanged() {
  ++version_;
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, since starting from zero would stretch the box to the origin.
  glm::vec3 lo = positions[0], hi = positions[0];
  for (const auto& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = {lo, hi};
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (const auto& sub : subMeshes) {
    if (sub.topology != Topology::Triangles) continue;
    for (std::size_t i = 0; i + 2 < sub.indices.size(); i += 3) {
      auto a = sub.indices[i], b = sub.indices[i + 1], c = sub.indices[i + 2];
      // Left-handed world: clockwise triangles seen from outside face outward.
      glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
      // The cross product isn't normalised: its length is twice the triangle's area, so larger
      // triangles weigh more in the shared normal.
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  }
  for (auto& n : normals) {
    float len = glm::length(n);
    // Vertices without a triangle, or whose normals cancel out, point up instead of dividing by
    // zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  markChanged();
}

void takeReleasedMeshIds(std::vector<std::uint64_t>& out) {
  released().takeAll(out);
}

void appendGridIndices(std::vector<std::uint32_t>& out, int cells) {
  if (cells <= 0) return;
  const auto n = static_cast<std::uint32_t>(cells);
  const std::uint32_t row = n + 1;
  for (std::uint32_t j = 0; j < n; ++j)
    for (std::uint32_t i = 0; i < n; ++i) {
      // With cells = 2, row is 3; cell i = 1, j = 0 has corners 1, 2, 4, 5 and gives triangles 1 4
      // 5 and 1 5 2.
      const std::uint32_t bl = j * row + i, br = bl + 1, tl = bl + row, tr = tl + 1;
      out.insert(out.end(), {bl, tl, tr, bl, tr, br});
    }
}

}  // namespace bc
