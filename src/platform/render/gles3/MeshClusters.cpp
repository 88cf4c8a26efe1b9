/*
 * Sorts a large triangle list into a square grid of cells by triangle centre, so each occupied
 * cell becomes one contiguous index range with its own bounding box. build() starts from clear(),
 * appends the reordered indices to the caller's list, notes which vertices each range uses and
 * ends in refreshBounds(). That last step needs only those vertex lists and the positions, so it
 * can run again by itself after vertices move; the grouping stays as built.
 */
#include "platform/render/gles3/MeshClusters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bc {

void MeshClusters::clear() {
  clusters_.clear();
  firstVertex_.clear();
  vertices_.clear();
}

void MeshClusters::build(const std::vector<glm::vec3>& positions, const std::uint32_t* indices, std::size_t count,
                         std::vector<std::uint32_t>& out) {
  clear();
  const std::size_t triangles = count / 3;
  // 8192 triangles give sqrt(16) = 4, a 4 by 4 grid. The cap of 64 a side means at most 4096
  // cells; larger meshes fill them more densely.
  const auto side = static_cast<std::size_t>(
      std::clamp(std::lround(std::sqrt(static_cast<double>(triangles) / kTrianglesPerCluster)), 1l, 64l));
  if (triangles < kMinTriangles || side < 2) {
    out.insert(out.end(), indices, indices + triangles * 3);
    return;
  }

  // A grid over the two longest sides of the triangles' centres (x and z for a sea).
  auto centre = [&](std::size_t t) {
    return (positions[indices[t * 3]] + positions[indices[t * 3 + 1]] + positions[indices[t * 3 + 2]]) / 3.0f;
  };
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (std::size_t t = 0; t < triangles; ++t) {
    glm::vec3 c = centre(t);
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  const glm::vec3 extent = hi - lo;
  int shortest = extent.x <= extent.y && extent.x <= extent.z ? 0 : (extent.y <= extent.z ? 1 : 2);
  const int a = shortest == 0 ? 1 : 0, b = shortest == 2 ? 1 : 2;
  auto cellAlong = [&](float v, int axis) {
    float span = extent[axis];
    // A flat axis would divide by zero below, so all its centres share cell 0.
    if (!(span > 0.0f)) return std::size_t{0};
    auto cell = static_cast<long>((v - lo[axis]) / span * static_cast<float>(side));
    // The largest centre computes to side itself, one past the last cell: with side 4, 4 becomes
    // 3.
    return static_cast<std::size_t>(std::clamp(cell, 0l, static_cast<long>(side) - 1));
  };

  // Rows run back and forth, so the patches a camera sees in one row and the next often meet
  // in the index buffer and draw as one.
  const std::size_t cells = side * side;
  cellOf_.resize(triangles);
  cellStart_.assign(cells + 1, 0);
  for (std::size_t t = 0; t < triangles; ++t) {
    glm::vec3 c = centre(t);
    std::size_t row = cellAlong(c[b], b), column = cellAlong(c[a], a);
    if (row % 2 == 1) column = side - 1 - column;
    auto cell = static_cast<std::uint32_t>(row * side + column);
    cellOf_[t] = cell;
    // Counting one slot up makes the running sum yield starts: counts 3, 0, 2 become 0, 3, 3, 5.
    // Once the sort has advanced the cursors, the first three read 3, 3, 5, the cells' ends.
    ++cellStart_[cell + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];

  const std::size_t base = out.size();
  out.resize(base + triangles * 3);
  // Counting sort: cellStart_ turns into each cell's write cursor.
  for (std::size_t t = 0; t < triangles; ++t) {
    std::size_t at = base + std::size_t{cellStart_[cellOf_[t]]++} * 3;
    out[at] = indices[t * 3];
    out[at + 1] = indices[t * 3 + 1];
    out[at + 2] = indices[t * 3 + 2];
  }

  stamp_.assign(positions.size(), std::numeric_limits<std::uint32_t>::max());
  std::size_t first = 0;  // triangles placed before this cell
  for (std::size_t c = 0; c < cells; ++c) {
    const std::size_t end = cellStart_[c];  // now the end of cell c
    if (end == first) continue;
    const auto id = static_cast<std::uint32_t>(clusters_.size());
    MeshCluster cluster;
    cluster.firstIndex = static_cast<std::uint32_t>(base + first * 3);
    cluster.indexCount = static_cast<std::uint32_t>((end - first) * 3);
    clusters_.push_back(cluster);
    firstVertex_.push_back(static_cast<std::uint32_t>(vertices_.size()));
    for (std::size_t i = base + first * 3; i < base + end * 3; ++i) {
      std::uint32_t v = out[i];
      // The cluster id serves as the mark, so stamp_ needs no reset between clusters.
      if (stamp_[v] == id) continue;
      stamp_[v] = id;
      vertices_.push_back(v);
    }
    first = end;
  }
  // refreshBounds() reads firstVertex_[c + 1] for the last cluster too, hence this closing entry.
  firstVertex_.push_back(static_cast<std::uint32_t>(vertices_.size()));
  refreshBounds(positions);
}

void MeshClusters::refreshBounds(const std::vector<glm::vec3>& positions) {
  for (std::size_t c = 0; c < clusters_.size(); ++c) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::uint32_t i = firstVertex_[c]; i < firstVertex_[c + 1]; ++i) {
      const glm::vec3& p = positions[vertices_[i]];
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    clusters_[c].min = lo;
    clusters_[c].max = hi;
  }
}

}  // namespace bc
