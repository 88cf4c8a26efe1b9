/*
 * Keeps GL copies of meshes, keyed by mesh id, and refreshes them when a mesh's version changes.
 * get() creates the objects on first use and calls upload(), which interleaves the vertex data and
 * calls uploadIndices() unless the indices are known to be unchanged. releaseDestroyed() frees the
 * copies of meshes reported as released. The staging vectors are shared by all meshes and
 * rewritten by each upload. Everything that touches GL here needs the context to be current.
 */
#include "platform/render/gles3/GlMeshCache.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bc {
namespace {

// Attributes 0 position, 1 normal, 2 uv, 3 colour. A mesh without normals, uvs or colours leaves
// them out of its buffer and the attribute reads the constant below instead.
constexpr int kAttributeFloats[4] = {3, 3, 2, 4};
constexpr float kAbsentNormal[3] = {0.0f, 1.0f, 0.0f};
constexpr float kAbsentColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// GL takes a byte offset into the bound buffer in the form of a pointer: 6 floats become 24.
const void* offsetOf(int floats) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats) * sizeof(float));
}

GLenum modeOf(Topology t) {
  switch (t) {
    case Topology::Lines:
      return GL_LINES;
    case Topology::LineStrip:
      return GL_LINE_STRIP;
    case Topology::Triangles:
      break;
  }
  return GL_TRIANGLES;
}

// Compares every index, which costs a pass over the lists but can save an upload and a cluster
// rebuild.
bool sameIndices(const std::vector<SubMesh>& a, const std::vector<SubMesh>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].topology != b[i].topology || a[i].indices != b[i].indices) return false;
  return true;
}

std::string meshName(const Mesh& mesh) {
  return mesh.name.empty() ? "mesh " + std::to_string(mesh.id()) : "Mesh '" + mesh.name + "'";
}

// Writes `bytes` into `buffer`, growing its storage when they do not fit.
void fill(GLenum target, GLsizeiptr& capacity, GLsizeiptr bytes, const void* data, bool grown) {
  // Capacity only grows. A refill of 1200 bytes that does not fit reserves 1800, so later ones up
  // to that size reuse the storage. Reallocating discards the old contents, which is fine because
  // callers pass the complete data each time.
  if (bytes > capacity) {
    // A mesh that is refilled (lines, the sea) gets headroom so that growing a little does not
    // reallocate every frame.
    capacity = grown ? bytes + bytes / 2 : bytes;
    glBufferData(target, capacity, nullptr, grown ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, bytes, data);
}

}  // namespace

GlMeshCache::GlMeshCache(std::uint64_t& objectsCreated) : created_(objectsCreated) {
  // Constant attribute values are context state, shared by every vertex array without them.
  glVertexAttrib3fv(1, kAbsentNormal);
  glVertexAttrib2f(2, 0.0f, 0.0f);
  glVertexAttrib4fv(3, kAbsentColour);
}

GlMeshCache::~GlMeshCache() {
  for (auto& [id, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
  }
}

// Returns null for a mesh without sub-meshes. The vertex array is bound only when something is
// created or uploaded, so callers must bind it themselves. The pointer must not be used after
// releaseDestroyed() has erased the entry.
const GpuMesh* GlMeshCache::get(const Mesh& mesh) {
  auto [it, inserted] = meshes_.try_emplace(mesh.id());
  GpuMesh& g = it->second;
  if (inserted) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    created_ += 3;
    glBindVertexArray(g.vao);
    // The index buffer binding belongs to the vertex array, so making it once here is enough for
    // later draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  }
  if (g.version != mesh.version()) upload(mesh, g);
  return g.subMeshes.empty() ? nullptr : &g;
}

void GlMeshCache::upload(const Mesh& mesh, GpuMesh& g) {
  const std::size_t n = mesh.positions.size();
  const bool firstTime = g.uploads == 0;
  auto usable = [&](std::size_t count, const char* what) {
    // An empty list is simply absent and is not logged; only a wrong non-zero count is, and only
    // on the first upload, so a mesh refilled each frame does not flood the log.
    if (count == n || count == 0) return count == n;
    if (firstTime)
      logLine(meshName(mesh) + ": " + std::to_string(count) + " " + what + " for " + std::to_string(n) +
              " positions; drawn without them");
    return false;
  };
  bool hasNormals = usable(mesh.normals.size(), "normals");
  bool hasUvs = usable(mesh.uvs.size(), "uvs");
  bool hasColors = usable(mesh.colors.size(), "colours");

  const bool present[4] = {true, hasNormals, hasUvs, hasColors};
  // Positions and uvs alone make 5 floats, a stride of 20 bytes with the uvs at byte 12.
  int floatsPerVertex = 0;
  for (int a = 0; a < 4; ++a) floatsPerVertex += present[a] ? kAttributeFloats[a] : 0;
  vertices_.resize(n * static_cast<std::size_t>(floatsPerVertex));
  float* v = vertices_.data();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& p = mesh.positions[i];
    *v++ = p.x, *v++ = p.y, *v++ = p.z;
    if (hasNormals) {
      const glm::vec3& nrm = mesh.normals[i];
      *v++ = nrm.x, *v++ = nrm.y, *v++ = nrm.z;
    }
    if (hasUvs) {
      const glm::vec2& uv = mesh.uvs[i];
      *v++ = uv.x, *v++ = uv.y;
    }
    if (hasColors) {
      const glm::vec4& c = mesh.colors[i];
      *v++ = c.r, *v++ = c.g, *v++ = c.b, *v++ = c.a;
    }
  }

  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  const int attributes = (hasNormals ? 1 : 0) | (hasUvs ? 2 : 0) | (hasColors ? 4 : 0);
  // The layout is set again only when the attributes change. Growing the buffer does not disturb
  // it, because the vertex array refers to the buffer object, whose name stays the same.
  if (g.floatsPerVertex != floatsPerVertex || g.attributes != attributes) {
    g.floatsPerVertex = floatsPerVertex;
    g.attributes = attributes;
    const auto stride = static_cast<GLsizei>(static_cast<std::size_t>(floatsPerVertex) * sizeof(float));
    int offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      if (!present[a]) {
        glDisableVertexAttribArray(a);
        continue;
      }
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, kAttributeFloats[a], GL_FLOAT, GL_FALSE, stride, offsetOf(offset));
      offset += kAttributeFloats[a];
    }
  }
  fill(GL_ARRAY_BUFFER, g.vertexBytes, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
       !firstTime);
  // The first upload keeps no copy of the indices and the second does, so the third is the
  // earliest that can skip them. The vertex count must match too, as the range check depended on
  // it. Positions may have moved, so the clusters' bounds are refreshed.
  if (!firstTime && g.keepsSource && g.indexedVertices == n && sameIndices(g.sourceSubMeshes, mesh.subMeshes)) {
    for (GpuSubMesh& sub : g.subMeshes)
      if (!sub.clusters.empty()) sub.clusters.refreshBounds(mesh.positions);
  } else {
    uploadIndices(mesh, g, firstTime);
  }
  g.version = mesh.version();
  ++g.uploads;
}

void GlMeshCache::uploadIndices(const Mesh& mesh, GpuMesh& g, bool firstTime) {
  const std::size_t n = mesh.positions.size();
  indices_.clear();
  g.subMeshes.resize(mesh.subMeshes.size());
  for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
    const SubMesh& sub = mesh.subMeshes[s];
    GpuSubMesh& out = g.subMeshes[s];
    out.mode = modeOf(sub.topology);
    // All sub-meshes share one index buffer; this counts indices, not bytes.
    out.firstIndex = static_cast<std::uint32_t>(indices_.size());
    out.indexCount = 0;
    out.clusters.clear();
    // Drops what cannot form a whole primitive: 8 triangle indices become 6, 5 line indices become
    // 4, and a strip of one point becomes nothing.
    std::size_t count = sub.indices.size();
    if (sub.topology == Topology::Triangles)
      count -= count % 3;
    else if (sub.topology == Topology::Lines)
      count -= count % 2;
    else if (count < 2)
      count = 0;
    bool inRange = std::all_of(sub.indices.begin(), sub.indices.begin() + static_cast<std::ptrdiff_t>(count),
                               [n](std::uint32_t i) { return i < n; });
    if (!inRange) {
      if (firstTime)
        logLine(meshName(mesh) + ": sub-mesh " + std::to_string(s) + " has indices past its " + std::to_string(n) +
                " positions; not drawn");
      // The entry stays with an index count of 0, so positions in g.subMeshes still match those in
      // the mesh.
      continue;
    }
    if (sub.topology == Topology::Triangles)
      out.clusters.build(mesh.positions, sub.indices.data(), count, indices_);
    else
      indices_.insert(indices_.end(), sub.indices.begin(), sub.indices.begin() + static_cast<std::ptrdiff_t>(count));
    // The draw range relies on exactly `count` indices having been appended above, whichever
    // branch ran.
    out.indexCount = static_cast<std::uint32_t>(count);
  }
  // Binding an index buffer's target acts on the current vertex array, so this mesh's own must be
  // bound before the fill.
  glBindVertexArray(g.vao);
  fill(GL_ELEMENT_ARRAY_BUFFER, g.indexBytes, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
       indices_.data(), !firstTime);
  ++indexUploads_;
  // A mesh refreshed once will likely be refreshed again: from then on keep what its indices
  // were, so that refreshes with the same indices skip all of this.
  g.keepsSource = !firstTime;
  if (g.keepsSource) g.sourceSubMeshes = mesh.subMeshes;
  g.indexedVertices = n;
}

// The GL objects are deleted here rather than when the mesh goes away. Ids without an entry were
// never passed to get() and are skipped.
void GlMeshCache::releaseDestroyed() {
  released_.clear();
  takeReleasedMeshIds(released_);
  for (std::uint64_t id : released_) {
    auto it = meshes_.find(id);
    if (it == meshes_.end()) continue;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    meshes_.erase(it);
  }
}

}  // namespace bc
