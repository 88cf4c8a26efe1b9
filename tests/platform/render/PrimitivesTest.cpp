/*
 * Checks the built-in primitive shapes against a table of expected names, sizes and heights, then
 * checks that their triangles can be drawn with one consistent winding. Two parameterised tests
 * fetch the shared mesh for a table row and read it without changing it. The last test works on a
 * mesh of its own, because building into a mesh overwrites what it held. Shapes are expected to be
 * centred on the origin, and the winding test relies on that to tell outward from inward.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Primitives.h"

namespace bc {
namespace {

struct ShapeCase {
  PrimitiveType type;
  const char* name;
  glm::vec3 size;    // bounds
  float height;      // what the wire builder is told
  bool flat;         // one facing direction instead of a closed surface
  glm::vec3 facing;  // for flat shapes
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its shape
// name instead of as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PrimitivesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitivesTest, SizeAndPlacement) {
  const ShapeCase& c = GetParam();
  auto mesh = Primitives::get(c.type);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->name, c.name);
  glm::vec3 size = mesh->bounds().max - mesh->bounds().min;
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 1e-4f) << "axis " << a;
  glm::vec3 center = mesh->bounds().center();
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(center[a], 0.0f, 1e-4f) << "axis " << a;
  // The height is checked apart from the bounds because the two differ for the plane: its y size
  // is 0 but its height is 1.
  EXPECT_FLOAT_EQ(Primitives::height(c.type), c.height);
}

TEST_P(PrimitivesTest, TrianglesWindClockwiseAroundOutwardNormals) {
  const ShapeCase& c = GetParam();
  auto mesh = Primitives::get(c.type);
  ASSERT_EQ(mesh->subMeshes.size(), 1u);
  const auto& idx = mesh->subMeshes[0].indices;
  ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
  ASSERT_GT(idx.size(), 0u);
  ASSERT_EQ(idx.size() % 3, 0u);
  // Must stay an ASSERT ahead of the loop below, which uses these indices as subscripts without
  // checking them.
  for (std::uint32_t i : idx) ASSERT_LT(i, mesh->positions.size());
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    const glm::vec3 &a = mesh->positions[idx[t]], &b = mesh->positions[idx[t + 1]], &d = mesh->positions[idx[t + 2]];
    // Same rule as Mesh::recalculateNormals: this cross product points out of the front face.
    glm::vec3 face = glm::cross(b - a, d - a);
    // A triangle without area has no facing, and normalising its zero cross product further down
    // would divide by zero.
    ASSERT_GT(glm::length(face), 1e-8f) << "degenerate triangle " << t / 3;
    glm::vec3 centroid = (a + b + d) / 3.0f;
    // For a closed shape around the origin the centroid itself points outward. A flat shape's
    // centroids lie in its own plane, at right angles to the face normal, so the dot product would
    // be 0 and a fixed facing is needed.
    glm::vec3 outward = c.flat ? c.facing : centroid;
    // Both shapes reach from y = -1 to 1. A side triangle spanning that whole height has its
    // centroid at y = -1/3 or 1/3, so it is judged by its horizontal direction alone, while a flat
    // end at y = 1 keeps its vertical part.
    if (c.type == PrimitiveType::Capsule || c.type == PrimitiveType::Cylinder) {
      // Away from the axis on the side, away from the middle on the ends.
      if (std::abs(centroid.y) < 0.5f) outward.y = 0.0f;
    }
    EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << t / 3 << " faces inward";
    glm::vec3 normals = mesh->normals[idx[t]] + mesh->normals[idx[t + 1]] + mesh->normals[idx[t + 2]];
    // A cosine above 0.5 allows up to 60 degrees between the flat face and the mean of its smooth
    // vertex normals.
    EXPECT_GT(glm::dot(glm::normalize(face), glm::normalize(normals)), 0.5f) << "triangle " << t / 3;
  }
  for (const glm::vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  for (const glm::vec2& uv : mesh->uvs) {
    EXPECT_GE(uv.x, 0.0f);
    EXPECT_LE(uv.x, 1.0f);
    EXPECT_GE(uv.y, 0.0f);
    EXPECT_LE(uv.y, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitivesTest,
                         ::testing::Values(ShapeCase{PrimitiveType::Sphere, "Sphere", {1, 1, 1}, 1, false, {}},
                                           ShapeCase{PrimitiveType::Capsule, "Capsule", {1, 2, 1}, 2, false, {}},
                                           ShapeCase{PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, 2, false, {}},
                                           ShapeCase{PrimitiveType::Cube, "Cube", {1, 1, 1}, 1, false, {}},
                                           ShapeCase{PrimitiveType::Plane, "Plane", {10, 0, 10}, 1, true, {0, 1, 0}},
                                           ShapeCase{PrimitiveType::Quad, "Quad", {1, 1, 0}, 1, true, {0, 0, -1}}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST(PrimitivesShared, OneInstancePerShapeAndBuildersReuseTheMesh) {
  EXPECT_EQ(Primitives::get(PrimitiveType::Cube), Primitives::get(PrimitiveType::Cube));
  EXPECT_NE(Primitives::get(PrimitiveType::Cube), Primitives::get(PrimitiveType::Sphere));
  Mesh mine;
  Primitives::build(PrimitiveType::Sphere, mine);
  std::uint64_t version = mine.version();
  Primitives::build(PrimitiveType::Quad, mine);  // replaces, not appends
  // A quad is two triangles sharing an edge, so 4 vertices and 6 indices; anything left over from
  // the sphere would raise these counts.
  EXPECT_EQ(mine.positions.size(), 4u);
  EXPECT_EQ(mine.subMeshes.size(), 1u);
  EXPECT_EQ(mine.subMeshes[0].indices.size(), 6u);
  EXPECT_GT(mine.version(), version);
}

}  // namespace
}  // namespace bc
