#pragma once
// A small kit for the game's procedural models: vertex-coloured triangle meshes built from
// bodies of revolution with elliptical sections (fish, floats, reels), tubes, boxes, ellipsoids,
// flat fins and rings. Every triangle is wound clockwise seen from outside, as the renderer and
// Mesh::recalculateNormals expect in our left-handed world.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/geometry/Mesh.h"

namespace brine::models {

// One ring of a body of revolution: its centre on the body's axis (z), and the half width (x)
// and half height (y) of its elliptical section.
struct Section {
  float z = 0.0f;
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  float centreY = 0.0f;
};

// Colour of a body at a ring (t from 0 at the first section to 1 at the last) and angle (0 on
// +x, pi/2 on top), with the surface point for patterns.
using BodyColour = std::function<glm::vec4(float t, float angle, const glm::vec3& point)>;

class MeshKit {
 public:
  // A body through the sections, in order; a section of zero size closes that end to a point.
  void body(const std::vector<Section>& sections, int segments, const BodyColour& colour);
  // A tapered tube between two points, with flat caps when asked.
  void tube(const glm::vec3& a, const glm::vec3& b, float radiusA, float radiusB, int segments, const glm::vec4& colour,
            bool caps = true);
  void box(const glm::vec3& centre, const glm::vec3& halfSize, const glm::vec4& colour,
           const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  void ellipsoid(const glm::vec3& centre, const glm::vec3& radii, const glm::vec4& colour, int segments = 14);
  // A flat, two-sided polygon (a fan from the first point); colours per point.
  void fin(const std::vector<glm::vec3>& outline, const std::vector<glm::vec4>& colours);
  void fin(const std::vector<glm::vec3>& outline, const glm::vec4& colour);
  // A ring around `axis` through `centre`.
  void torus(const glm::vec3& centre, const glm::vec3& axis, float radius, float thickness, const glm::vec4& colour,
             int segments = 20, int sides = 8);

  // One triangle, turned so that its face points along `outward`.
  void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& colour,
                const glm::vec3& outward);

  bool empty() const { return positions_.empty(); }
  std::shared_ptr<bc::Mesh> build(std::string_view name) const;

 private:
  std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& c);
  // Adds (a, b, c) so that it faces along `outward`.
  void face(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);

  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colours_;
  std::vector<std::uint32_t> indices_;
};

// The shared lit material for vertex-coloured models (white, so the vertex colours show).
bc::MaterialPtr vertexLit();
// Unlit, alpha-blended, for effects (vertex colour alpha counts).
bc::MaterialPtr vertexTransparent();

// An object drawing `mesh` with `material` (vertexLit() when null).
bc::GameObject* meshObject(bc::GameObject* parent, std::string_view name, std::shared_ptr<bc::Mesh> mesh,
                           bc::MaterialPtr material = nullptr);

// Colour helpers.
glm::vec4 rgb(int r, int g, int b, float a = 1.0f);
glm::vec4 mix(const glm::vec4& a, const glm::vec4& b, float t);

}  // namespace brine::models
