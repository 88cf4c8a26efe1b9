// Cutting big triangle lists into clusters: every triangle kept once, bounds that hold their
// triangles, and bounds that follow moved vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/gles3/MeshClusters.h"

namespace bc::test {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

struct Grid {
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;
};

// A flat grid in xz of `cells` x `cells` quads, two triangles each, rows along x.
Grid grid(int cells, float cellSize = 1.0f) {
  Grid g;
  const auto side = static_cast<std::uint32_t>(cells + 1);
  for (std::uint32_t j = 0; j < side; ++j)
    for (std::uint32_t i = 0; i < side; ++i)
      g.positions.emplace_back(static_cast<float>(i) * cellSize, 0.0f, static_cast<float>(j) * cellSize);
  for (std::uint32_t j = 0; j + 1 < side; ++j)
    for (std::uint32_t i = 0; i + 1 < side; ++i) {
      std::uint32_t a = j * side + i;
      g.indices.insert(g.indices.end(), {a, a + side, a + side + 1, a, a + side + 1, a + 1});
    }
  return g;
}

std::map<Triangle, int> countTriangles(const std::uint32_t* indices, std::size_t count) {
  std::map<Triangle, int> seen;
  for (std::size_t t = 0; t + 2 < count; t += 3) ++seen[{indices[t], indices[t + 1], indices[t + 2]}];
  return seen;
}

struct Case {
  const char* name;
  int cells;
  bool clustered;
};

class MeshClustersCases : public ::testing::TestWithParam<Case> {};

TEST_P(MeshClustersCases, KeepEveryTriangleOnceInBoundsThatHoldIt) {
  const Case& c = GetParam();
  Grid g = grid(c.cells);
  // Something before the list, as when a mesh's second sub-mesh is appended after its first.
  std::vector<std::uint32_t> out = {7, 8, 9};
  MeshClusters clusters;
  clusters.build(g.positions, g.indices.data(), g.indices.size(), out);

  ASSERT_EQ(out.size(), 3 + g.indices.size());
  EXPECT_EQ(countTriangles(out.data() + 3, g.indices.size()), countTriangles(g.indices.data(), g.indices.size()));
  EXPECT_EQ(clusters.empty(), !c.clustered);
  if (!c.clustered) {
    EXPECT_TRUE(std::equal(g.indices.begin(), g.indices.end(), out.begin() + 3)) << "small lists keep their order";
    return;
  }
  // The clusters tile the appended range in order, about the intended size each.
  std::uint32_t next = 3;
  for (const MeshCluster& cluster : clusters.clusters()) {
    EXPECT_EQ(cluster.firstIndex, next);
    EXPECT_EQ(cluster.indexCount % 3, 0u);
    EXPECT_LE(cluster.indexCount / 3, 4 * MeshClusters::kTrianglesPerCluster);
    next += cluster.indexCount;
    for (std::uint32_t i = cluster.firstIndex; i < cluster.firstIndex + cluster.indexCount; ++i) {
      const glm::vec3& p = g.positions[out[i]];
      ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, cluster.min)) && glm::all(glm::lessThanEqual(p, cluster.max)))
          << "vertex " << out[i] << " outside its cluster's bounds";
    }
    glm::vec3 size = cluster.max - cluster.min;
    EXPECT_LT(std::max(size.x, size.z), static_cast<float>(c.cells) * 0.5f) << "a patch, not a strip across";
  }
  EXPECT_EQ(next, out.size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MeshClustersCases,
                         ::testing::Values(Case{"Small", 40, false}, Case{"JustBig", 64, true},
                                           Case{"SeaBlock", 256, true}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST(MeshClustersTest, BoundsFollowMovedVertices) {
  Grid g = grid(100);
  std::vector<std::uint32_t> out;
  MeshClusters clusters;
  clusters.build(g.positions, g.indices.data(), g.indices.size(), out);
  ASSERT_FALSE(clusters.empty());
  // A wave lifts one corner of the grid.
  for (glm::vec3& p : g.positions) p.y = p.x < 10.0f && p.z < 10.0f ? 3.0f : -0.5f;
  clusters.refreshBounds(g.positions);
  bool lifted = false;
  for (const MeshCluster& cluster : clusters.clusters()) {
    float lo = 1e9f, hi = -1e9f;
    for (std::uint32_t i = cluster.firstIndex; i < cluster.firstIndex + cluster.indexCount; ++i) {
      lo = std::min(lo, g.positions[out[i]].y);
      hi = std::max(hi, g.positions[out[i]].y);
    }
    EXPECT_EQ(cluster.min.y, lo);
    EXPECT_EQ(cluster.max.y, hi);
    lifted = lifted || hi == 3.0f;
  }
  EXPECT_TRUE(lifted);
}

TEST(MeshClustersTest, TrianglesWithNoExtentStillFormClusters) {
  // Every vertex on one point: nothing to sort by, nothing lost.
  std::vector<glm::vec3> positions(3, glm::vec3(1.0f));
  std::vector<std::uint32_t> indices;
  for (std::size_t t = 0; t < MeshClusters::kMinTriangles; ++t) indices.insert(indices.end(), {0, 1, 2});
  std::vector<std::uint32_t> out;
  MeshClusters clusters;
  clusters.build(positions, indices.data(), indices.size(), out);
  ASSERT_EQ(out.size(), indices.size());
  std::size_t covered = 0;
  for (const MeshCluster& c : clusters.clusters()) covered += c.indexCount;
  EXPECT_EQ(covered, indices.size());
}

TEST(FrustumTest, BoxesInsideAcrossAndOutsideTheView) {
  // Looking along +z from the origin, 90 degrees wide and high, from 1 to 100.
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const Frustum view(projection);
  struct Box {
    glm::vec3 min, max;
    bool seen;
  };
  const Box boxes[] = {
      {{-1, -1, 10}, {1, 1, 12}, true},      // ahead
      {{-50, -1, 10}, {-5, 1, 12}, true},    // across the left edge
      {{-50, -1, 10}, {-13, 1, 12}, false},  // left of it
      {{-1, -1, -5}, {1, 1, -2}, false},     // behind
      {{-1, -1, 101}, {1, 1, 120}, false},   // past the far plane
      {{-1, 20, 10}, {1, 30, 12}, false},    // above
  };
  for (const Box& b : boxes)
    EXPECT_EQ(view.overlaps(b.min, b.max), b.seen) << b.min.x << " " << b.min.y << " " << b.min.z;
}

}  // namespace
}  // namespace bc::test
