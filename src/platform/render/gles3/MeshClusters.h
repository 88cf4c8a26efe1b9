#pragma once
// A big triangle list cut into patches that lie together in space, each with its bounds, so a
// camera draws only the patches it can see: the sea block around the angler is mostly beside
// and behind the view, and the near camera sees only a sliver of it.
//
// build() reorders the triangles patch by patch, keeping their order inside a patch. Opaque
// draws do not show the order; a blended draw of a mesh this big would (where its triangles
// overlap on screen), and draws all of it in the new order. When only the positions change (a
// sea refilled every frame), refreshBounds() keeps the patches and recomputes their bounds, so
// the culling stays exact however far the vertices move.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace bc {

struct MeshCluster {
  std::uint32_t firstIndex = 0;  // in the index buffer the clustered list was appended to
  std::uint32_t indexCount = 0;
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

class MeshClusters {
 public:
  // Smaller lists are drawn whole: culling them would save less than the extra draws cost.
  static constexpr std::size_t kMinTriangles = 8192;
  static constexpr std::size_t kTrianglesPerCluster = 512;

  // Appends the triangles of `indices` (whole triangles, every index below positions.size()) to
  // `out`, clustered when there are at least kMinTriangles of them and in their own order
  // otherwise (then empty() is true).
  void build(const std::vector<glm::vec3>& positions, const std::uint32_t* indices, std::size_t count,
             std::vector<std::uint32_t>& out);
  // New bounds from moved positions (as many as at build()).
  void refreshBounds(const std::vector<glm::vec3>& positions);
  void clear();

  bool empty() const { return clusters_.empty(); }
  // In index-buffer order; patches next to each other in the grid usually follow each other.
  const std::vector<MeshCluster>& clusters() const { return clusters_; }

 private:
  std::vector<MeshCluster> clusters_;
  std::vector<std::uint32_t> firstVertex_;  // per cluster, into vertices_ (one more at the end)
  std::vector<std::uint32_t> vertices_;     // each cluster's vertices, each once
  std::vector<std::uint32_t> cellOf_, cellStart_, stamp_;  // scratch of build()
};

}  // namespace bc
