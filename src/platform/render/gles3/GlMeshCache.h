#pragma once
// GPU copies of meshes, keyed by mesh id. A mesh is uploaded on first use and refreshed in place
// when its version changes: the same vertex array and buffers, new storage only when the data
// outgrows the old. A mesh refreshed with the same indices as before (a sea whose vertices move)
// uploads its vertices only. Big triangle sub-meshes are cut into clusters (MeshClusters) so
// that the renderer can skip the parts a camera does not see. Buffers go when the mesh is
// destroyed (takeReleasedMeshIds).
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/geometry/Mesh.h"
#include "platform/render/gles3/MeshClusters.h"

namespace bc {

struct GpuSubMesh {
  GLenum mode = GL_TRIANGLES;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;  // 0: nothing to draw (empty or invalid)
  MeshClusters clusters;         // empty unless a big triangle list; then they cover all of it
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizeiptr vertexBytes = 0;  // storage sizes
  GLsizeiptr indexBytes = 0;
  std::uint64_t version = 0;
  int uploads = 0;
  int floatsPerVertex = 0;  // the layout the vertex array is set up for
  int attributes = 0;       // which of normal, uv, colour (bits 0, 1, 2) the buffer holds
  std::vector<GpuSubMesh> subMeshes;
  // What the index buffer was made from, kept once a mesh is refreshed, to see when its
  // indices stay the same; and the vertex count they were checked against.
  std::vector<SubMesh> sourceSubMeshes;
  std::size_t indexedVertices = 0;
  bool keepsSource = false;
};

class GlMeshCache {
 public:
  // Needs the GL context current.
  explicit GlMeshCache(std::uint64_t& objectsCreated);
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of `mesh`, current with its data; null when it has nothing to draw.
  const GpuMesh* get(const Mesh& mesh);
  // Index uploads so far (each first upload, and refreshes whose indices changed).
  std::uint64_t indexUploads() const { return indexUploads_; }
  void releaseDestroyed();
  std::size_t size() const { return meshes_.size(); }

 private:
  void upload(const Mesh& mesh, GpuMesh& gpu);
  void uploadIndices(const Mesh& mesh, GpuMesh& gpu, bool firstTime);

  std::uint64_t& created_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::vector<float> vertices_;  // scratch, reused
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint64_t> released_;
  std::uint64_t indexUploads_ = 0;
};

}  // namespace bc
