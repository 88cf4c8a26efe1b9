/*
 * Generates triangle meshes for the basic shapes. The shape builders share one order: begin
 * empties the mesh and gives it a single sub-mesh, helpers append vertices and indices, and finish
 * marks it changed. Round shapes pass a profile to lathe, the cube and quad use addFace, and the
 * plane lays out a grid. lathe, addFace and addDisc number their indices from the current vertex
 * count, so several calls can add to one mesh, as the cylinder does.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace bc::Primitives {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point of a shape's outline, turned about y to make a surface of revolution.
struct ProfilePoint {
  float radius;
  float y;
  // Any non-zero length will do, since lathe normalizes it after turning.
  glm::vec2 normal;  // (outward, up)
  float v;
};

void begin(Mesh& out, const char* name) {
  out.clear();
  out.name = name;
  out.subMeshes.resize(1);
  out.subMeshes[0].topology = Topology::Triangles;
}

void addVertex(Mesh& out, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  out.positions.push_back(p);
  out.normals.push_back(n);
  out.uvs.push_back(uv);
}

// Profile points run from the top down; segments run with increasing angle, which makes
// (a, b, c), (a, c, d) clockwise seen from outside.
void lathe(Mesh& out, const ProfilePoint* profile, int count, int segments) {
  auto base = static_cast<std::uint32_t>(out.positions.size());
  for (int i = 0; i < count; ++i) {
    const ProfilePoint& pp = profile[i];
    // One vertex more than there are segments: the last repeats the first one's place but has u =
    // 1 instead of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float phi = u * 2.0f * kPi;
      float c = std::cos(phi), sn = std::sin(phi);
      glm::vec3 n = glm::normalize(glm::vec3(pp.normal.x * c, pp.normal.y, pp.normal.x * sn));
      addVertex(out, {pp.radius * c, pp.y, pp.radius * sn}, n, {u, pp.v});
    }
  }
  auto& idx = out.subMeshes[0].indices;
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int i = 0; i + 1 < count; ++i) {
    // A ring of radius 0 is a single point, so the triangle with two corners on it has no area and
    // is left out.
    bool topClosed = profile[i].radius <= 0.0f;
    bool bottomClosed = profile[i + 1].radius <= 0.0f;
    for (int s = 0; s < segments; ++s) {
      // With 20 segments a row holds 21 vertices, so base 0, i = 1 and s = 2 give a = 23, b = 24,
      // d = 44 and c = 45.
      std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(s);
      std::uint32_t b = a + 1, d = a + row, c = d + 1;
      if (!topClosed) idx.insert(idx.end(), {a, b, c});
      if (!bottomClosed) idx.insert(idx.end(), {a, c, d});
    }
  }
}

void finish(Mesh& out) { out.markChanged(); }

// A flat face seen from outside along -normal: `up` is its v axis, and its u axis is
// up x -normal (right on screen in the left-handed world).
void addFace(Mesh& out, const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up, float halfU,
             float halfV) {
  // For the cube face toward -z with up = +y this is y x z = +x. The corners then go bottom left,
  // top left, top right, bottom right, which is clockwise from outside.
  glm::vec3 right = glm::cross(up, -normal);
  auto base = static_cast<std::uint32_t>(out.positions.size());
  addVertex(out, center - right * halfU - up * halfV, normal, {0, 0});
  addVertex(out, center - right * halfU + up * halfV, normal, {0, 1});
  addVertex(out, center + right * halfU + up * halfV, normal, {1, 1});
  addVertex(out, center + right * halfU - up * halfV, normal, {1, 0});
  out.subMeshes[0].indices.insert(out.subMeshes[0].indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A cap needs its own rim vertices even where a side wall already has a ring there, because its
// normals point straight up or down and its uvs map the disc onto a circle in the texture.
void addDisc(Mesh& out, float y, bool facingUp, int segments) {
  glm::vec3 n(0, facingUp ? 1.0f : -1.0f, 0);
  auto center = static_cast<std::uint32_t>(out.positions.size());
  addVertex(out, {0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float phi = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
    float c = std::cos(phi), sn = std::sin(phi);
    addVertex(out, {0.5f * c, y, 0.5f * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
  }
  auto& idx = out.subMeshes[0].indices;
  for (int s = 0; s < segments; ++s) {
    std::uint32_t p = center + 1 + static_cast<std::uint32_t>(s), q = p + 1;
    // The angle grows from +x toward +z, which runs counter-clockwise seen from above, so the
    // upper face swaps the two rim points to stay clockwise from outside.
    if (facingUp)
      idx.insert(idx.end(), {center, q, p});
    else
      idx.insert(idx.end(), {center, p, q});
  }
}

}  // namespace

void buildSphere(Mesh& out, int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  begin(out, "Sphere");
  std::vector<ProfilePoint> profile;
  profile.reserve(static_cast<std::size_t>(rings) + 1);
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rings);
    float theta = t * kPi;
    // sin(pi) in floats is not exactly 0, and lathe recognises a pole by its radius, so both ends
    // are set to 0 outright.
    float r = i == 0 || i == rings ? 0.0f : 0.5f * std::sin(theta);
    profile.push_back({r, 0.5f * std::cos(theta), {std::sin(theta), std::cos(theta)}, 1.0f - t});
  }
  lathe(out, profile.data(), static_cast<int>(profile.size()), segments);
  finish(out);
}

void buildCapsule(Mesh& out, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  begin(out, "Capsule");
  std::vector<ProfilePoint> profile;
  profile.reserve(2 * static_cast<std::size_t>(capRings) + 2);
  for (int half = 0; half < 2; ++half) {
    float centerY = half == 0 ? 0.5f : -0.5f;
    for (int i = 0; i <= capRings; ++i) {
      // The first half sweeps theta from 0 to pi/2 around y = 0.5, the second from pi/2 to pi
      // around y = -0.5. The widest ring therefore appears twice, and the band lathe makes between
      // the two is the straight tube.
      float theta = (static_cast<float>(half) + static_cast<float>(i) / static_cast<float>(capRings)) * 0.5f * kPi;
      bool pole = (half == 0 && i == 0) || (half == 1 && i == capRings);
      float r = pole ? 0.0f : 0.5f * std::sin(theta);
      float y = centerY + 0.5f * std::cos(theta);
      // Maps y from -1..1 to v in 0..1, so v follows height: the tube spans 0.25 to 0.75.
      profile.push_back({r, y, {std::sin(theta), std::cos(theta)}, (y + 1.0f) * 0.5f});
    }
  }
  lathe(out, profile.data(), static_cast<int>(profile.size()), segments);
  finish(out);
}

void buildCylinder(Mesh& out, int segments) {
  segments = std::max(3, segments);
  begin(out, "Cylinder");
  const std::array<ProfilePoint, 2> side{{{0.5f, 1.0f, {1, 0}, 1.0f}, {0.5f, -1.0f, {1, 0}, 0.0f}}};
  lathe(out, side.data(), 2, segments);
  addDisc(out, 1.0f, true, segments);
  addDisc(out, -1.0f, false, segments);
  finish(out);
}

void buildCube(Mesh& out) {
  begin(out, "Cube");
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  addFace(out, -z * 0.5f, -z, y, 0.5f, 0.5f);
  addFace(out, z * 0.5f, z, y, 0.5f, 0.5f);
  addFace(out, x * 0.5f, x, y, 0.5f, 0.5f);
  addFace(out, -x * 0.5f, -x, y, 0.5f, 0.5f);
  // The top and bottom faces need z as their up axis, since y is parallel to their normals and the
  // cross product in addFace would be zero.
  addFace(out, y * 0.5f, y, z, 0.5f, 0.5f);
  addFace(out, -y * 0.5f, -y, -z, 0.5f, 0.5f);
  finish(out);
}

void buildPlane(Mesh& out, int cells) {
  cells = std::max(1, cells);
  begin(out, "Plane");
  const float size = 10.0f;
  // There is one more vertex than cells each way, 11 x 11 = 121 by default, stored row by row with
  // x running fastest. appendGridIndices receives only the cell count, so it relies on this order.
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(cells);
      float v = static_cast<float>(j) / static_cast<float>(cells);
      addVertex(out, {(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
    }
  }
  appendGridIndices(out.subMeshes[0].indices, cells);
  finish(out);
}

void buildQuad(Mesh& out) {
  begin(out, "Quad");
  addFace(out, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
  finish(out);
}

void build(PrimitiveType type, Mesh& out) {
  switch (type) {
    case PrimitiveType::Sphere:
      buildSphere(out);
      return;
    case PrimitiveType::Capsule:
      buildCapsule(out);
      return;
    case PrimitiveType::Cylinder:
      buildCylinder(out);
      return;
    case PrimitiveType::Cube:
      buildCube(out);
      return;
    case PrimitiveType::Plane:
      buildPlane(out);
      return;
    case PrimitiveType::Quad:
      buildQuad(out);
      return;
  }
  // Reached only by a value outside the enum, which is drawn as a cube.
  buildCube(out);
}

std::shared_ptr<Mesh> get(PrimitiveType type) {
  static std::mutex mutex;
  // The size has to match the number of PrimitiveType values, because the enum value is the index;
  // one beyond the end shares the cube's slot.
  static std::array<std::shared_ptr<Mesh>, 6> shared;
  auto slot = static_cast<std::size_t>(type);
  if (slot >= shared.size()) slot = static_cast<std::size_t>(PrimitiveType::Cube);
  // Held through the build as well, so threads asking for the same shape at once get one mesh and
  // none sees it half filled.
  std::lock_guard lock(mutex);
  if (!shared[slot]) {
    auto mesh = std::make_shared<Mesh>();
    build(static_cast<PrimitiveType>(slot), *mesh);
    shared[slot] = std::move(mesh);
  }
  return shared[slot];
}

float height(PrimitiveType type) {
  return type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder ? 2.0f : 1.0f;
}

}  // namespace bc::Primitives
