#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "platform/ocean/OceanSurface.h"
#include "platform/ocean/OceanTestSupport.h"
#include "platform/geometry/Mesh.h"

namespace bc {
namespace {

using oceantest::sampleAt;
using oceantest::seaAt;

OceanSettings meshSea() {
  OceanSettings s;
  s.gridSize = 16;
  s.tileSize = 24.0f;
  s.wind = {4.0f, -1.0f};
  s.waveAmplitude = 0.4f;
  s.choppinessScale = 1.0f;
  s.seed = 3;
  return s;
}

int wrap(std::int64_t v, int n) { return static_cast<int>(((v % n) + n) % n); }

// Every vertex is one sample carried by its displacement, in world coordinates: the mesh draws
// exactly the surface the queries answer.
void expectDisplacedGrid(const OceanSurface& sea, const Mesh& mesh, std::int64_t firstI,
                         std::int64_t firstJ, int side) {
  const int n = sea.gridSize();
  const float cell = sea.cellSize();
  ASSERT_EQ(mesh.positions.size(), static_cast<std::size_t>(side * side));
  for (int b = 0; b < side; ++b) {
    for (int a = 0; a < side; ++a) {
      const int i = wrap(firstI + a, n), j = wrap(firstJ + b, n);
      const glm::vec3 expected(
          static_cast<float>(firstI + a) * cell + sampleAt(sea.displacementsX(), n, i, j),
          sampleAt(sea.heights(), n, i, j),
          static_cast<float>(firstJ + b) * cell + sampleAt(sea.displacementsZ(), n, i, j));
      const glm::vec3 got = mesh.positions[static_cast<std::size_t>(b * side + a)];
      ASSERT_NEAR(got.x, expected.x, 1e-4f) << "vertex " << a << "," << b;
      ASSERT_NEAR(got.y, expected.y, 1e-6f) << "vertex " << a << "," << b;
      ASSERT_NEAR(got.z, expected.z, 1e-4f) << "vertex " << a << "," << b;
    }
  }
}

TEST(OceanMesh, OneTileIsTheDisplacedGridAroundTheCentre) {
  OceanSurface sea = seaAt(meshSea(), 2.0f);
  Mesh mesh;
  sea.fillMesh(mesh);
  const int n = sea.gridSize();
  const int side = n + 1;
  expectDisplacedGrid(sea, mesh, -n / 2, -n / 2, side);
  ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
  ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
  EXPECT_TRUE(mesh.colors.empty());
  ASSERT_EQ(mesh.subMeshes.size(), 1u);
  EXPECT_EQ(mesh.subMeshes[0].topology, Topology::Triangles);
  EXPECT_EQ(mesh.subMeshes[0].indices.size(), static_cast<std::size_t>(n * n * 6));
  for (std::uint32_t index : mesh.subMeshes[0].indices) ASSERT_LT(index, mesh.positions.size());
  // One tile spans exactly one unit of uv.
  EXPECT_NEAR(mesh.uvs.back().x - mesh.uvs.front().x, 1.0f, 1e-6f);
  EXPECT_NEAR(mesh.uvs.back().y - mesh.uvs.front().y, 1.0f, 1e-6f);
  EXPECT_GT(mesh.bounds().max.y, mesh.bounds().min.y);
}

// Triangles run clockwise seen from above (the engine's front faces), and the stored normals
// agree with the normals the mesh's own triangles give.
TEST(OceanMesh, FacesAndNormalsPointUp) {
  OceanSurface sea = seaAt(meshSea(), 5.0f);
  Mesh mesh;
  sea.fillMesh(mesh);
  const auto& idx = mesh.subMeshes[0].indices;
  for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
    const glm::vec3 a = mesh.positions[idx[k]], b = mesh.positions[idx[k + 1]],
                    c = mesh.positions[idx[k + 2]];
    ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << k / 3;
  }
  Mesh fromTriangles = mesh;
  fromTriangles.recalculateNormals();
  const int side = sea.gridSize() + 1;
  for (int b = 1; b + 1 < side; ++b) {
    for (int a = 1; a + 1 < side; ++a) {
      const std::size_t v = static_cast<std::size_t>(b * side + a);
      ASSERT_NEAR(glm::length(mesh.normals[v]), 1.0f, 1e-4f);
      ASSERT_GT(glm::dot(mesh.normals[v], fromTriangles.normals[v]), 0.95f)
          << "vertex " << a << "," << b;
    }
  }
}

TEST(OceanMesh, BlockOfTilesIsCentredAndSeamless) {
  OceanSurface sea = seaAt(meshSea(), 1.0f);
  const int n = sea.gridSize();
  const float cell = sea.cellSize();
  const struct {
    glm::vec2 centre;
    int tiles;
  } cases[] = {{{100.3f, -57.0f}, 3}, {{-0.4f, 0.2f}, 2}, {{-250.0f, 999.0f}, 1}};
  for (const auto& c : cases) {
    Mesh mesh;
    sea.fillMesh(mesh, c.centre, c.tiles);
    const int cells = c.tiles * n;
    const int side = cells + 1;
    const auto centreI = static_cast<std::int64_t>(std::floor(c.centre.x / cell + 0.5f));
    const auto centreJ = static_cast<std::int64_t>(std::floor(c.centre.y / cell + 0.5f));
    expectDisplacedGrid(sea, mesh, centreI - cells / 2, centreJ - cells / 2, side);
    // The middle vertex rests on the sample nearest the centre.
    const glm::vec3 middle =
        mesh.positions[static_cast<std::size_t>((cells / 2) * side + cells / 2)];
    EXPECT_NEAR(middle.y, sea.heightCoarse(c.centre.x, c.centre.y), 1e-6f);
    // A tile further on, everything repeats but the position.
    for (int b = 0; b < side; ++b) {
      for (int a = 0; a + n < side; ++a) {
        const auto v = static_cast<std::size_t>(b * side + a), w = v + static_cast<std::size_t>(n);
        ASSERT_EQ(mesh.positions[w].y, mesh.positions[v].y);
        ASSERT_NEAR(mesh.positions[w].x - mesh.positions[v].x, sea.tileSize(), 1e-3f);
        ASSERT_EQ(mesh.normals[w], mesh.normals[v]);
        ASSERT_NEAR(mesh.uvs[w].x - mesh.uvs[v].x, 1.0f, 1e-5f);
      }
    }
  }
}

TEST(OceanMesh, RefillReusesTheBuffers) {
  OceanSurface sea = seaAt(meshSea(), 1.0f);
  Mesh mesh;
  sea.fillMesh(mesh, {3.0f, 4.0f}, 2);
  const glm::vec3* positions = mesh.positions.data();
  const glm::vec3* normals = mesh.normals.data();
  const glm::vec2* uvs = mesh.uvs.data();
  const std::uint32_t* indices = mesh.subMeshes[0].indices.data();
  const std::uint64_t version = mesh.version();
  const float before = mesh.positions[40].y;

  sea.update(1.7f);
  sea.fillMesh(mesh, {3.0f, 4.0f}, 2);
  EXPECT_EQ(mesh.positions.data(), positions);
  EXPECT_EQ(mesh.normals.data(), normals);
  EXPECT_EQ(mesh.uvs.data(), uvs);
  EXPECT_EQ(mesh.subMeshes[0].indices.data(), indices);
  EXPECT_GT(mesh.version(), version);
  EXPECT_NE(mesh.positions[40].y, before);
}

TEST(OceanMesh, TileCountIsKeptInRange) {
  OceanSurface sea = seaAt(meshSea(), 1.0f);
  const int n = sea.gridSize();
  ASSERT_EQ(n, 16);
  const struct {
    int asked, built;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {100, OceanSurface::kMaxMeshCells / 16}};
  for (const auto& c : cases) {
    Mesh mesh;
    sea.fillMesh(mesh, glm::vec2(0.0f), c.asked);
    const std::size_t side = static_cast<std::size_t>(c.built * n + 1);
    EXPECT_EQ(mesh.positions.size(), side * side) << "asked " << c.asked;
  }
}

TEST(OceanMesh, BeforeTheFirstUpdateTheSeaIsFlat) {
  OceanSurface sea(meshSea());
  Mesh mesh;
  sea.fillMesh(mesh, {5.0f, 5.0f});
  for (const auto& p : mesh.positions) ASSERT_EQ(p.y, 0.0f);
  for (const auto& nrm : mesh.normals) ASSERT_EQ(nrm, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace bc

namespace bc {
namespace {

// A large block is coarser away from its centre and still one closed, upward-facing surface at
// every coarseness: every inside edge is shared by exactly two triangles running it in opposite
// directions (a crack or a T-junction would leave an edge used once), and together they cover
// the square.
TEST(OceanMesh, LargeBlocksGetCoarserWithDistanceWithoutCracks) {
  for (int coarseness = 0; coarseness <= OceanSurface::kMaxCoarseness; ++coarseness) {
    std::size_t finer = std::numeric_limits<std::size_t>::max();
    for (int cells : {128, 256, 512}) {
      std::vector<std::uint32_t> idx(OceanSurface::gridIndices(cells, nullptr, coarseness));
      ASSERT_EQ(OceanSurface::gridIndices(cells, idx.data(), coarseness), idx.size());
      const auto side = static_cast<std::uint32_t>(cells + 1);
      auto point = [side](std::uint32_t v) { return glm::vec2(static_cast<float>(v % side), static_cast<float>(v / side)); };
      std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
      double area = 0.0;
      for (std::size_t k = 0; k < idx.size(); k += 3) {
        const glm::vec2 a = point(idx[k]), b = point(idx[k + 1]), c = point(idx[k + 2]);
        // Seen from above with +z up the screen, clockwise faces up (as the flat grid's do).
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        ASSERT_LT(cross, 0.0f) << cells << " triangle " << k / 3 << " coarseness " << coarseness;
        area += -0.5 * cross;
        for (int e = 0; e < 3; ++e) ++edges[{idx[k + e], idx[k + (e + 1) % 3]}];
      }
      EXPECT_DOUBLE_EQ(area, static_cast<double>(cells) * cells) << cells << " coarseness " << coarseness;
      for (const auto& [edge, uses] : edges) {
        ASSERT_EQ(uses, 1) << cells << " edge used twice in one direction, coarseness " << coarseness;
        const glm::vec2 a = point(edge.first), b = point(edge.second);
        const bool outer = (a.x == b.x && (a.x == 0 || a.x == cells)) || (a.y == b.y && (a.y == 0 || a.y == cells));
        if (!outer) {
          EXPECT_TRUE(edges.count({edge.second, edge.first}))
              << cells << " open edge at " << a.x << "," << a.y << " coarseness " << coarseness;
        }
      }
      const std::size_t full = static_cast<std::size_t>(cells) * cells * 6;
      if (cells >= 256) {
        EXPECT_LT(idx.size() * 3, full) << cells;  // under a third of the full grid
      }
      if (cells == 256) {
        // Each step of coarseness costs fewer triangles than the one before.
        EXPECT_LT(idx.size(), finer) << coarseness;
        finer = idx.size();
      }
    }
  }
  for (int cells : {128, 256, 512}) {
    // At full detail every cell is drawn around the centre; coarser, every second one.
    EXPECT_EQ(OceanSurface::cellStrideAt(cells, cells / 32, cells / 32), 1);
    EXPECT_EQ(OceanSurface::cellStrideAt(cells, 0, 0), cells >= 256 ? 4 : 2);
    EXPECT_EQ(OceanSurface::cellStrideAt(cells, cells / 32, cells / 32, OceanSurface::kMaxCoarseness), 2);
  }
  // Small blocks keep the plain grid, at any coarseness.
  EXPECT_EQ(OceanSurface::gridIndices(64, nullptr), static_cast<std::size_t>(64 * 64 * 6));
  EXPECT_EQ(OceanSurface::gridIndices(64, nullptr, OceanSurface::kMaxCoarseness), static_cast<std::size_t>(64 * 64 * 6));
}

// Refilling a mesh at another coarseness rewrites its indices; back at 0 they are the full ones.
TEST(OceanMesh, RefillAtAnotherCoarsenessRewritesTheIndices) {
  OceanSettings settings;
  settings.gridSize = 64;
  OceanSurface sea(settings);
  sea.update(1.0f);
  Mesh mesh;
  sea.fillMesh(mesh, {0.0f, 0.0f}, 4, 0);
  const std::vector<std::uint32_t> full = mesh.subMeshes.at(0).indices;
  ASSERT_EQ(full.size(), OceanSurface::gridIndices(256, nullptr, 0));
  sea.fillMesh(mesh, {0.0f, 0.0f}, 4, 2);
  EXPECT_EQ(mesh.subMeshes.at(0).indices.size(), OceanSurface::gridIndices(256, nullptr, 2));
  sea.fillMesh(mesh, {0.0f, 0.0f}, 4, 0);
  EXPECT_EQ(mesh.subMeshes.at(0).indices, full);
}

}  // namespace
}  // namespace bc
