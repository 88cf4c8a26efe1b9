/*
 * Collects simple solids into one triangle mesh with a colour on each vertex. The shape methods
 * append to shared position, normal, colour and index arrays: points go in through vertex, and
 * triangles through face, which settles the winding from a rough outward direction. Shapes built
 * from rings note the array size before they start and count their indices from there, so shapes
 * can follow one another in any order. build copies the arrays into a mesh, and meshObject puts a
 * mesh on a new object with one of the shared materials or the caller's own.
 */
#include "content/models/MeshKit.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"

namespace brine::models {
namespace {
constexpr float kPi = 3.14159265358979f;

// Vectors too short to have a usable direction give the fallback, where a plain division could
// fill the mesh with NaN normals.
glm::vec3 safeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  float len = glm::length(v);
  return len > 1e-9f ? v / len : fallback;
}

// Two unit vectors across `axis`.
void frameAround(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
  // The helper must not be parallel to the axis, or the cross product vanishes. A vertical axis
  // (0, 1, 0) therefore takes the x axis and gives u = (0, 0, 1), v = (1, 0, 0). The axis must
  // have unit length for v to have it too.
  glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(helper, axis));
  v = glm::cross(axis, u);
}
}  // namespace

// Scales 0..255 channels to 0..1, so 51 becomes 0.2; alpha is already in 0..1 and passes through.
// Nothing is clamped.
glm::vec4 rgb(int r, int g, int b, float a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

// Blends all four channels, alpha included. t is not clamped, so values outside 0..1 run past the
// two colours.
glm::vec4 mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// The three arrays must grow together, since one index addresses all of them.
std::uint32_t MeshKit::vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& c) {
  positions_.push_back(p);
  normals_.push_back(n);
  colours_.push_back(c);
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

// Swaps two corners when the triangle faces away from `outward`, so callers need not track the
// winding. Only the sign of the dot product counts, so `outward` may have any length. For corners
// (0,0,0), (1,0,0), (0,1,0) the normal is +z; an outward of -z turns the order into a, c, b.
void MeshKit::face(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
  glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// Adds three vertices of its own, which gives the triangle a flat normal and hard edges. A
// triangle without area takes `outward` as its normal, so pass a unit vector.
void MeshKit::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& colour,
                       const glm::vec3& outward) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, outward) < 0.0f) n = -n;
  n = safeNormalize(n, outward);
  std::uint32_t i = vertex(a, n, colour), j = vertex(b, n, colour), k = vertex(c, n, colour);
  face(i, j, k, n);
}

void MeshKit::body(const std::vector<Section>& sections, int segments, const BodyColour& colour) {
  const int rings = static_cast<int>(sections.size());
  // Fewer than two sections or three segments enclose nothing, so the call adds nothing.
  if (rings < 2 || segments < 3) return;
  const auto base = static_cast<std::uint32_t>(positions_.size());
  // Angle 0 is the +x flank and a quarter turn is the top, which colour callbacks rely on.
  auto point = [&](int i, float angle) {
    const Section& s = sections[static_cast<std::size_t>(i)];
    return glm::vec3(s.halfWidth * std::cos(angle), s.centreY + s.halfHeight * std::sin(angle), s.z);
  };
  for (int i = 0; i < rings; ++i) {
    const Section& s = sections[static_cast<std::size_t>(i)];
    // The share counts sections, not distance, so unevenly spaced sections give uneven steps of t.
    const float t = static_cast<float>(i) / static_cast<float>(rings - 1);
    // The end sections have one neighbour only and use themselves in place of the other.
    const int prev = std::max(0, i - 1), next = std::min(rings - 1, i + 1);
    for (int k = 0; k < segments; ++k) {
      const float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
      glm::vec3 p = point(i, angle);
      // Tangent around the ellipse. Crossed with the tangent along the body it gives a normal that
      // follows the taper as well as the roundness.
      glm::vec3 around(-s.halfWidth * std::sin(angle), s.halfHeight * std::cos(angle), 0.0f);
      glm::vec3 along = point(next, angle) - point(prev, angle);
      glm::vec3 centre(0.0f, s.centreY, s.z);
      glm::vec3 radial = p - centre;
      glm::vec3 n = glm::cross(around, along);
      if (glm::dot(n, radial) < 0.0f) n = -n;
      // A section shrunk to a point has no tangent around it and no radial direction, so its
      // normal is taken along z.
      bool closed = s.halfWidth <= 1e-6f && s.halfHeight <= 1e-6f;
      glm::vec3 endAxis(0.0f, 0.0f, i == 0 ? sections[0].z - sections[1].z : s.z - sections[static_cast<std::size_t>(prev)].z);
      n = closed ? safeNormalize(endAxis, {0, 0, 1}) : safeNormalize(n, safeNormalize(radial, {0, 1, 0}));
      vertex(p, n, colour(t, angle, p));
    }
  }
  const auto row = static_cast<std::uint32_t>(segments);
  for (int i = 0; i + 1 < rings; ++i)
    for (int k = 0; k < segments; ++k) {
      std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(k);
      // The last segment wraps to the first: with 22 segments, k = 21 joins vertex 0 of the same
      // ring, and no seam vertices are stored.
      std::uint32_t b = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>((k + 1) % segments);
      std::uint32_t c = b + row, d = a + row;
      const Section& s0 = sections[static_cast<std::size_t>(i)];
      const Section& s1 = sections[static_cast<std::size_t>(i + 1)];
      glm::vec3 mid = (positions_[a] + positions_[b] + positions_[c] + positions_[d]) * 0.25f;
      // The direction is measured from the body's axis at the quad's own z, so a rising or sinking
      // centre line does not disturb it.
      glm::vec3 axisPoint(0.0f, (s0.centreY + s1.centreY) * 0.5f, mid.z);
      glm::vec3 outward = mid - axisPoint;
      face(a, b, c, outward);
      face(a, c, d, outward);
    }
}

void MeshKit::tube(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int segments, const glm::vec4& colour,
                   bool caps) {
  glm::vec3 axis = b - a;
  float length = glm::length(axis);
  // Too short a tube has no axis to build a frame on and is dropped.
  if (length < 1e-6f || segments < 3) return;
  axis /= length;
  glm::vec3 u, v;
  frameAround(axis, u, v);
  const auto base = static_cast<std::uint32_t>(positions_.size());
  // Tilts the side normals toward the narrower end. Radii 0.3 and 0.1 over length 1 give 0.2, so
  // each normal leans 0.2 along the axis before it is normalized.
  const float slope = (ra - rb) / length;
  for (int ring = 0; ring < 2; ++ring) {
    const glm::vec3& centre = ring == 0 ? a : b;
    float r = ring == 0 ? ra : rb;
    for (int k = 0; k < segments; ++k) {
      float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
      glm::vec3 dir = u * std::cos(angle) + v * std::sin(angle);
      vertex(centre + dir * r, glm::normalize(dir + axis * slope), colour);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments);
  for (int k = 0; k < segments; ++k) {
    std::uint32_t i0 = base + static_cast<std::uint32_t>(k);
    std::uint32_t i1 = base + static_cast<std::uint32_t>((k + 1) % segments);
    glm::vec3 outward = (positions_[i0] + positions_[i1]) * 0.5f - a;
    // Removes the part along the axis, leaving a direction straight out from the side.
    outward -= axis * glm::dot(outward, axis);
    face(i0, i1, i1 + row, outward);
    face(i0, i1 + row, i0 + row, outward);
  }
  if (!caps) return;
  // Caps get their own rim vertices: sharing those of the side would blend the two normals and
  // round off the edge.
  for (int end = 0; end < 2; ++end) {
    const glm::vec3& centre = end == 0 ? a : b;
    float r = end == 0 ? ra : rb;
    // An end that tapers to a point needs no disc.
    if (r <= 1e-6f) continue;
    glm::vec3 n = end == 0 ? -axis : axis;
    std::uint32_t c = vertex(centre, n, colour);
    std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
    for (int k = 0; k < segments; ++k) {
      float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
      vertex(centre + (u * std::cos(angle) + v * std::sin(angle)) * r, n, colour);
    }
    for (int k = 0; k < segments; ++k)
      face(c, first + static_cast<std::uint32_t>(k), first + static_cast<std::uint32_t>((k + 1) % segments), n);
  }
}

// `h` holds half sizes, so a value of 1 makes a side of 2. Every face has four vertices of its own
// to keep the edges sharp, and the rotation must be a unit quaternion or the normals lose their
// length.
void MeshKit::box(const glm::vec3& centre, const glm::vec3& h, const glm::vec4& colour, const glm::quat& rotation) {
  static const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    glm::vec3 a = std::fabs(n.x) > 0.5f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 b = glm::cross(n, a);
    glm::vec3 corners[4];
    for (int i = 0; i < 4; ++i) {
      // The signs walk around the face: (-,-), (+,-), (+,+), (-,+). The two triangles 0-1-2 and
      // 0-2-3 depend on that order to fill the square.
      float sa = (i == 0 || i == 3) ? -1.0f : 1.0f;
      float sb = (i < 2) ? -1.0f : 1.0f;
      // The sum has 1 or -1 in each component, so multiplying by the half sizes gives the corner.
      // For the +x face the first corner is (1, -1, -1) times h.
      glm::vec3 local = (n + a * sa + b * sb) * h;
      corners[i] = centre + rotation * local;
    }
    glm::vec3 wn = rotation * n;
    std::uint32_t i0 = vertex(corners[0], wn, colour), i1 = vertex(corners[1], wn, colour);
    std::uint32_t i2 = vertex(corners[2], wn, colour), i3 = vertex(corners[3], wn, colour);
    face(i0, i1, i2, wn);
    face(i0, i2, i3, wn);
  }
}

void MeshKit::ellipsoid(const glm::vec3& centre, const glm::vec3& radii, const glm::vec4& colour, int segments) {
  // 12 segments give 6 bands from pole to pole along z, which is 7 rings and 84 vertices; small
  // counts still get 4 bands.
  const int rings = std::max(4, segments / 2);
  const auto base = static_cast<std::uint32_t>(positions_.size());
  for (int i = 0; i <= rings; ++i) {
    float phi = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
    for (int k = 0; k < segments; ++k) {
      float angle = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
      glm::vec3 unit(std::cos(phi) * std::cos(angle), std::cos(phi) * std::sin(angle), std::sin(phi));
      glm::vec3 p = centre + unit * radii;
      // Dividing by the radii gives the true surface normal, which leans toward the flattened
      // side: with radii (0.5, 1, 1) the direction (0.71, 0.71, 0) becomes about (0.89, 0.45, 0).
      // No radius may be zero.
      vertex(p, safeNormalize(unit / radii, unit), colour);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments);
  for (int i = 0; i < rings; ++i)
    for (int k = 0; k < segments; ++k) {
      std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(k);
      std::uint32_t b = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>((k + 1) % segments);
      glm::vec3 outward = (positions_[a] + positions_[b + row]) * 0.5f - centre;
      face(a, b, b + row, outward);
      face(a, b + row, a + row, outward);
    }
}

// Adds a flat sheet visible from both sides. Fewer than three points, or fewer colours than
// points, add nothing.
void MeshKit::fin(const std::vector<glm::vec3>& outline, const std::vector<glm::vec4>& colours) {
  if (outline.size() < 3 || colours.size() < outline.size()) return;
  glm::vec3 n(0.0f);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec3& p = outline[i];
    const glm::vec3& q = outline[(i + 1) % outline.size()];
    // Sums over all edges (Newell's method), so the normal holds even if the first points lie on
    // one line or the outline is slightly bent.
    n += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
  }
  n = safeNormalize(n, {1, 0, 0});
  for (int side = 0; side < 2; ++side) {
    // Each side has its own copy of the points with the opposite normal, so both are lit
    // correctly.
    glm::vec3 sn = side == 0 ? n : -n;
    auto first = static_cast<std::uint32_t>(positions_.size());
    for (std::size_t i = 0; i < outline.size(); ++i) vertex(outline[i], sn, colours[i]);
    // Fans out from the first point: five points give 0-1-2, 0-2-3 and 0-3-4. Every other point
    // must be reachable from the first in a straight line inside the outline, or triangles spill
    // over its edge.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
      face(first, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1), sn);
  }
}

void MeshKit::fin(const std::vector<glm::vec3>& outline, const glm::vec4& colour) {
  fin(outline, std::vector<glm::vec4>(outline.size(), colour));
}

// `radius` runs to the middle of the ring's tube and `thickness` is the tube's own radius, so 1
// and 0.2 cover distances 0.8 to 1.2 from the axis.
void MeshKit::torus(const glm::vec3& centre, const glm::vec3& axisIn, float radius, float thickness, const glm::vec4& colour,
                    int segments, int sides) {
  glm::vec3 axis = safeNormalize(axisIn, {0, 0, 1});
  glm::vec3 u, v;
  frameAround(axis, u, v);
  const auto base = static_cast<std::uint32_t>(positions_.size());
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 radial = u * std::cos(a) + v * std::sin(a);
    for (int j = 0; j < sides; ++j) {
      float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
      glm::vec3 n = radial * std::cos(b) + axis * std::sin(b);
      vertex(centre + radial * radius + n * thickness, n, colour);
    }
  }
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      // Wraps both ways, so the last segment and the last side join the first.
      auto at = [&](int ii, int jj) {
        return base + static_cast<std::uint32_t>((ii % segments) * sides + (jj % sides));
      };
      std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // Opposite corner normals are added because the direction from the centre would be wrong on
      // the inner side, which faces the hole.
      glm::vec3 outward = normals_[a] + normals_[c];
      face(a, b, c, outward);
      face(a, c, d, outward);
    }
}

// Copies the arrays, so the kit can take more shapes and build again without touching the earlier
// mesh.
std::shared_ptr<bc::Mesh> MeshKit::build(std::string_view name) const {
  auto mesh = std::make_shared<bc::Mesh>();
  mesh->name = name;
  mesh->positions = positions_;
  mesh->normals = normals_;
  mesh->colors = colours_;
  mesh->subMeshes.resize(1);
  mesh->subMeshes[0].topology = bc::Topology::Triangles;
  mesh->subMeshes[0].indices = indices_;
  mesh->markChanged();
  return mesh;
}

// One material for all callers, made on the first call; changing its colour changes every object
// that uses it.
bc::MaterialPtr vertexLit() {
  static bc::MaterialPtr material = [] {
    auto m = std::make_shared<bc::Material>(bc::Shaders::Standard);
    m->name = "VertexLit";
    m->setColor("_Color", glm::vec4(1.0f));
    return m;
  }();
  return material;
}

// Shared in the same way as vertexLit, with the render queue set to match the transparent shader.
bc::MaterialPtr vertexTransparent() {
  static bc::MaterialPtr material = [] {
    auto m = std::make_shared<bc::Material>(bc::Shaders::Transparent);
    m->name = "VertexTransparent";
    m->setColor("_Color", glm::vec4(1.0f));
    m->renderQueue = bc::RenderQueue::Transparent;
    return m;
  }();
  return material;
}

bc::GameObject* meshObject(bc::GameObject* parent, std::string_view name, std::shared_ptr<bc::Mesh> mesh,
                           bc::MaterialPtr material) {
  bc::GameObject* o = bc::GameObject::create(name, parent);
  auto* renderer = o->addComponent<bc::MeshRenderer>();
  renderer->mesh = std::move(mesh);
  // A null material falls back to the shared vertexLit.
  renderer->materials = {material ? std::move(material) : vertexLit()};
  return o;
}

}  // namespace brine::models
