#pragma once
// Mesh data as the game builds it. The renderer uploads a mesh once and refreshes its buffers in
// place whenever version() changes; a mesh refilled every frame with the same sizes never makes
// new GL objects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bc {

enum class Topology { Triangles, Lines, LineStrip };

struct SubMesh {
  Topology topology = Topology::Triangles;
  std::vector<std::uint32_t> indices;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty, or one per position
  std::vector<glm::vec2> uvs;      // empty, or one per position
  std::vector<glm::vec4> colors;   // empty (white), or one per position
  std::vector<SubMesh> subMeshes;
  // A stand-in with fewer triangles and the same sub-meshes, drawn instead while the 3D picture
  // is drawn below the window's resolution (a far hill's finest detail is then below a pixel).
  std::shared_ptr<const Mesh> coarser;

  // Empties every array but keeps their capacity, so a refill allocates nothing.
  void clear();
  // Call after changing the data: recomputes the bounds and bumps the version.
  void markChanged();
  // Smooth normals from the triangle sub-meshes.
  void recalculateNormals();

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  const Bounds& bounds() const { return bounds_; }

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  Bounds bounds_;
};

// Appends the triangles of a square grid of cells x cells whose (cells + 1)^2 vertices are
// numbered row by row, along +x and then +z. Seen from above (+x right, +z up) every triangle
// runs clockwise, as the renderer's front faces do. Allocates only when `out` must grow.
void appendGridIndices(std::vector<std::uint32_t>& out, int cells);

// Ids of meshes destroyed since the last call; the renderer frees their GPU buffers.
void takeReleasedMeshIds(std::vector<std::uint64_t>& out);

}  // namespace bc
