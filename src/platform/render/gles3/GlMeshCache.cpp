#include "platform/render/gles3/GlMeshCache.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bc {
namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
constexpr GLsizei kStride = kFloatsPerVertex * static_cast<GLsizei>(sizeof(float));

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

std::string meshName(const Mesh& mesh) {
  return mesh.name.empty() ? "mesh " + std::to_string(mesh.id()) : "Mesh '" + mesh.name + "'";
}

// Writes `bytes` into `buffer`, growing its storage when they do not fit.
void fill(GLenum target, GLsizeiptr& capacity, GLsizeiptr bytes, const void* data, bool grown) {
  if (bytes > capacity) {
    // A mesh that is refilled (lines, the sea) gets headroom so that growing a little does not
    // reallocate every frame.
    capacity = grown ? bytes + bytes / 2 : bytes;
    glBufferData(target, capacity, nullptr, grown ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, bytes, data);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
  }
}

const GpuMesh* GlMeshCache::get(const Mesh& mesh) {
  auto [it, inserted] = meshes_.try_emplace(mesh.id());
  GpuMesh& g = it->second;
  if (inserted) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    created_ += 3;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    const int sizes[4] = {3, 3, 2, 4};
    int offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kStride, offsetOf(offset));
      offset += sizes[a];
    }
  }
  if (g.version != mesh.version()) upload(mesh, g);
  return g.subMeshes.empty() ? nullptr : &g;
}

void GlMeshCache::upload(const Mesh& mesh, GpuMesh& g) {
  const std::size_t n = mesh.positions.size();
  const bool firstTime = g.uploads == 0;
  auto usable = [&](std::size_t count, const char* what) {
    if (count == n || count == 0) return count == n;
    if (firstTime)
      logLine(meshName(mesh) + ": " + std::to_string(count) + " " + what + " for " + std::to_string(n) +
              " positions; drawn without them");
    return false;
  };
  bool hasNormals = usable(mesh.normals.size(), "normals");
  bool hasUvs = usable(mesh.uvs.size(), "uvs");
  bool hasColors = usable(mesh.colors.size(), "colours");

  vertices_.resize(n * kFloatsPerVertex);
  float* v = vertices_.data();
  for (std::size_t i = 0; i < n; ++i, v += kFloatsPerVertex) {
    const glm::vec3& p = mesh.positions[i];
    glm::vec3 nrm = hasNormals ? mesh.normals[i] : glm::vec3(0, 1, 0);
    glm::vec2 uv = hasUvs ? mesh.uvs[i] : glm::vec2(0.0f);
    glm::vec4 c = hasColors ? mesh.colors[i] : glm::vec4(1.0f);
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
    v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
    v[6] = uv.x, v[7] = uv.y;
    v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
  }

  indices_.clear();
  g.subMeshes.resize(mesh.subMeshes.size());
  for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
    const SubMesh& sub = mesh.subMeshes[s];
    GpuSubMesh& out = g.subMeshes[s];
    out.mode = modeOf(sub.topology);
    out.firstIndex = static_cast<std::uint32_t>(indices_.size());
    out.indexCount = 0;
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
      continue;
    }
    indices_.insert(indices_.end(), sub.indices.begin(), sub.indices.begin() + static_cast<std::ptrdiff_t>(count));
    out.indexCount = static_cast<std::uint32_t>(count);
  }

  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  fill(GL_ARRAY_BUFFER, g.vertexBytes, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
       !firstTime);
  fill(GL_ELEMENT_ARRAY_BUFFER, g.indexBytes, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
       indices_.data(), !firstTime);
  g.version = mesh.version();
  ++g.uploads;
}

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
