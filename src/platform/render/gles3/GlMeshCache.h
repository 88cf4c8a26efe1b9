#pragma once
// GPU copies of meshes, keyed by mesh id. A mesh is uploaded on first use and refreshed in place
// when its version changes: the same vertex array and buffers, new storage only when the data
// outgrows the old. Buffers go when the mesh is destroyed (takeReleasedMeshIds).
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace bc {

struct GpuSubMesh {
  GLenum mode = GL_TRIANGLES;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;  // 0: nothing to draw (empty or invalid)
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizeiptr vertexBytes = 0;  // storage sizes
  GLsizeiptr indexBytes = 0;
  std::uint64_t version = 0;
  int uploads = 0;
  std::vector<GpuSubMesh> subMeshes;
};

class GlMeshCache {
 public:
  explicit GlMeshCache(std::uint64_t& objectsCreated) : created_(objectsCreated) {}
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of `mesh`, current with its data; null when it has nothing to draw.
  const GpuMesh* get(const Mesh& mesh);
  void releaseDestroyed();
  std::size_t size() const { return meshes_.size(); }

 private:
  void upload(const Mesh& mesh, GpuMesh& gpu);

  std::uint64_t& created_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::vector<float> vertices_;  // scratch, reused
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint64_t> released_;
};

}  // namespace bc
