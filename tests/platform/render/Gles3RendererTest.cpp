// The GLES 3 renderer drawing real frames under a (virtual) display; checks probe pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "platform/core/Log.h"
#include "platform/render/Primitives.h"

namespace bc::test {
namespace {

glm::vec3 rgb(const glm::vec4& c) { return glm::vec3(c); }

// A flat quad in the z = 0 plane facing -z, spanning x0..x1 and y0..y1.
void addQuad(Mesh& mesh, float x0, float x1, float y0, float y1, float z = 0.0f) {
  // Indices are offset by the vertices already there, so several quads can share sub-mesh 0: a
  // second quad gets 4, 5, 6 and 4, 6, 7.
  auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
  // Made once and then appended to, so a repeated call adds to the mesh instead of replacing its
  // triangles.
  if (mesh.subMeshes.empty()) mesh.subMeshes.resize(1);
  mesh.subMeshes[0].indices.insert(mesh.subMeshes[0].indices.end(),
                                   {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A grid of `cells` x `cells` quads of `cell` in xz from (x0, z0), with gentle waves, as the sea
// block is; or the part of it from cell (i0, j0), `count` cells a side.
void addSea(Mesh& mesh, int cells, float cell, float x0, float z0, int i0 = 0, int j0 = 0, int count = -1) {
  if (count < 0) count = cells;
  // A row has one vertex more than it has cells: 160 cells need 161 vertices.
  auto side = static_cast<std::uint32_t>(count + 1);
  auto base = static_cast<std::uint32_t>(mesh.positions.size());
  for (int j = j0; j <= j0 + count; ++j)
    for (int i = i0; i <= i0 + count; ++i) {
      // Worked out from the cell's place in the whole grid, not in the part. A piece thus gets
      // exactly the same floats as the whole sea at the same spot, which the picture comparison
      // relies on.
      float x = x0 + static_cast<float>(i) * cell, z = z0 + static_cast<float>(j) * cell;
      mesh.positions.emplace_back(x, 0.15f * std::sin(x * 0.7f) * std::cos(z * 0.5f), z);
      mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
    }
  if (mesh.subMeshes.empty()) mesh.subMeshes.resize(1);
  auto& idx = mesh.subMeshes[0].indices;
  for (std::uint32_t j = 0; j + 1 < side; ++j)
    for (std::uint32_t i = 0; i + 1 < side; ++i) {
      // With 2 cells a side there are 3 vertices a row, so cell (1, 0) has a = 1 and gives the
      // triangles 1, 4, 5 and 1, 5, 2.
      std::uint32_t a = base + j * side + i;
      idx.insert(idx.end(), {a, a + side, a + side + 1, a, a + side + 1, a + 1});
    }
}

// An unfiltered picture of these RGBA texels, rows top first.
std::shared_ptr<Texture> texelPicture(int width, int height, std::initializer_list<std::uint8_t> texels) {
  auto picture = std::make_shared<Texture>(width, height);
  picture->linearFilter = false;
  // The copy does not check for room: pass at most width * height * 4 values, so 8 for a picture
  // of 1 x 2.
  std::copy(texels.begin(), texels.end(), picture->pixels().begin());
  return picture;
}

// Share of pixels that differ by more than a rounding step.
float differingShare(const Picture& a, const Picture& b) {
  int differing = 0;
  // The distance spans the three channels together. One step in each gives 1.73 / 255 and is let
  // through; two steps in each give 3.46 / 255 and count. Both pictures must have the same size,
  // because at() clamps positions outside instead of failing.
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) differing += distance(a.at(x, y), b.at(x, y)) > 3.0f / 255.0f;
  return static_cast<float>(differing) / static_cast<float>(a.width * a.height);
}

class Gles3RendererApiTest : public GlTest, public ::testing::WithParamInterface<GlApi> {
 protected:
  // Replaces the fixture's own SetUp, so the window is opened once, with the API under test, and
  // not with Auto first.
  void SetUp() override { openWith(GetParam()); }
};

// Turned by 45 degrees, the cube shows two side faces that meet at the centre of the picture. The
// left one's normal is (-0.71, 0, -0.71), which against the light gives a cosine of about 0.86;
// for the right one it is about -0.47, so only ambient light reaches it.
TEST_P(Gles3RendererApiTest, LitCubeShowsALitAndADarkerSide) {
  EXPECT_EQ(window->isGles(), GetParam() == GlApi::GlesOnly);
  Material white(Shaders::Standard);
  white.setFloat("_Glossiness", 0.0f);
  CameraPass& pass = addCamera({0, 0, -3}, {0, 0, 0});
  pass.drawSky = false;
  // Light travelling towards +x: faces turned to -x are lit.
  frame.light.direction = {1.0f, -0.2f, 0.3f};
  glm::mat4 model = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
  pass.items.push_back({Primitives::get(PrimitiveType::Cube).get(), 0, &white, model, 3.0f});

  Picture p = draw();
  keep(p, "lit_cube");
  int cx = p.width / 2, cy = p.height / 2;
  // Boxes of 10 x 10 pixels, 20 to 30 from the centre, so neither takes in the edge where the two
  // faces meet.
  glm::vec3 left = p.mean(cx - 30, cy - 5, cx - 20, cy + 5);
  glm::vec3 right = p.mean(cx + 20, cy - 5, cx + 30, cy + 5);
  glm::vec3 clear = rgb(pass.clearColor);
  EXPECT_GT(distance(p.at(cx - 2, cy), clear), 0.2f) << "the cube covers the centre";
  EXPECT_GT(brightness(left), brightness(right) + 0.2f) << "the face towards the light is brighter";
  EXPECT_GT(brightness(right), 0.15f) << "ambient light reaches the far side";
  EXPECT_LT(distance(p.at(5, 5), clear), 0.02f) << "the clear colour around it";
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  // Six faces of two triangles; the faces turned away are submitted too.
  EXPECT_EQ(renderer->stats().triangles, 12);
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores
// but no spaces or dots.
INSTANTIATE_TEST_SUITE_P(BothContexts, Gles3RendererApiTest, ::testing::Values(GlApi::GlesOnly, GlApi::DesktopOnly),
                         [](const auto& entry) { return entry.param == GlApi::GlesOnly ? "Gles3" : "DesktopGl33"; });

using Gles3RendererTest = GlTest;

// Calls readPixels itself, because draw() would render a frame first and expects the reading to
// succeed.
TEST_F(Gles3RendererTest, NothingToReadBeforeTheFirstFrame) {
  Picture p;
  EXPECT_FALSE(renderer->readPixels(p.width, p.height, p.rgb));
}

TEST_F(Gles3RendererTest, SkyTurnsWithItsRotation) {
  Material sky(Shaders::Sky);
  frame.sky = &sky;
  frame.light.direction = {0.3f, -0.5f, 0.8f};
  // The view is tilted up by about 31 degrees, with 30 degrees from its middle to its lower edge,
  // so even the bottom row looks just above the horizon.
  addCamera({0, 0, 0}, {0, 0.6f, 1.0f});
  sky.setFloat("_Rotation", 0.0f);
  Picture before = draw();
  keep(before, "sky");
  // The frame holds a pointer to the material, so changing it here is enough for the next draw.
  sky.setFloat("_Rotation", 90.0f);
  Picture after = draw();

  glm::vec3 top = before.mean(0, 0, before.width, 10);
  EXPECT_GT(top.b, top.r + 0.1f) << "a blue sky overhead";
  float change = 0.0f;
  for (int y = 0; y < before.height / 2; y += 4)
    for (int x = 0; x < before.width; x += 4) change += distance(before.at(x, y), after.at(x, y));
  // The number of samples taken: at 320 x 240, 30 rows of 80 columns, which is 240 / 8 * 320 / 4 =
  // 2400.
  change /= static_cast<float>((before.height / 8) * (before.width / 4));
  EXPECT_GT(change, 0.03f) << "the clouds moved";
  EXPECT_EQ(renderer->stats().drawCalls, 1);
}

// Follows the renderer's count of sky paintings through a series of changes. A frame without a sky
// paints nothing, the first sky paints once, turning it adds none, and new clouds or a new light
// direction add one each. The steps build on each other, so the expected counts depend on their
// order.
TEST_F(Gles3RendererTest, SkyIsPaintedOnceForItsLookAndTurnedByLookupOnly) {
  Material sky(Shaders::Sky);
  sky.setFloat("_CloudCover", 0.3f);
  frame.sky = &sky;
  frame.light.direction = {0.3f, -0.5f, 0.8f};
  addCamera({0, 0, 0}, {0, 0.6f, 1.0f});
  // Taken away for two draws, so that the object count is a baseline from before a sky was drawn.
  frame.sky = nullptr;
  draw();  // what any camera needs (the offscreen target of a window without depth) is made once
  const std::uint64_t objectsBefore = renderer->glObjectsCreated();
  draw();
  EXPECT_EQ(renderer->skyPaintCount(), 0u) << "no sky, no painting";
  EXPECT_EQ(renderer->glObjectsCreated(), objectsBefore) << "nor anything made for one";
  frame.sky = &sky;
  Picture fair = draw();
  EXPECT_EQ(renderer->skyPaintCount(), 1u);
  for (float degrees : {10.0f, 45.0f, 200.0f}) {
    sky.setFloat("_Rotation", degrees);
    draw();
  }
  EXPECT_EQ(renderer->skyPaintCount(), 1u) << "a turn is applied by the lookup";
  EXPECT_EQ(renderer->stats().drawCalls, 1);

  sky.setFloat("_Rotation", 0.0f);
  sky.setFloat("_CloudCover", 0.9f);
  sky.setFloat("_CloudDark", 0.8f);
  Picture storm = draw();
  keep(storm, "storm-sky");
  EXPECT_EQ(renderer->skyPaintCount(), 2u) << "new clouds are painted again";
  const glm::vec3 fairTop = fair.mean(0, 0, fair.width, fair.height / 3);
  const glm::vec3 stormTop = storm.mean(0, 0, storm.width, storm.height / 3);
  // Blue minus red measures how blue a colour is: a grey of (0.5, 0.5, 0.5) gives 0, while (0.3,
  // 0.5, 0.8) gives 0.5.
  EXPECT_LT(stormTop.b - stormTop.r, fairTop.b - fairTop.r) << "overcast is greyer than a fair sky";

  // The cloud settings stay as they were, so the third painting can come from the light alone.
  frame.light.direction = {-0.3f, -0.5f, 0.8f};
  draw();
  EXPECT_EQ(renderer->skyPaintCount(), 3u) << "the clouds are lit from where the light comes from";
}

TEST_F(Gles3RendererTest, EachCloudSeedGivesItsOwnClouds) {
  Material sky(Shaders::Sky);
  sky.setFloat("_CloudCover", 0.6f);
  frame.sky = &sky;
  frame.light.direction = {0.3f, -0.5f, 0.8f};
  addCamera({0, 0, 0}, {0, 0.8f, 1.0f});
  sky.setFloat("_CloudSeed", 1.0f);
  Picture one = draw();
  sky.setFloat("_CloudSeed", 2.0f);
  Picture two = draw();
  float change = 0.0f;
  // Counts the samples in the loop below, so their mean does not depend on the window's size.
  int n = 0;
  for (int y = 0; y < one.height / 2; y += 4)
    for (int x = 0; x < one.width; x += 4, ++n) change += distance(one.at(x, y), two.at(x, y));
  EXPECT_GT(change / static_cast<float>(n), 0.03f);
}

TEST_F(Gles3RendererTest, WaterRippleChangesTheSurfaceNearItsImpactOnly) {
  Material water(Shaders::Water);
  // With the swell and the ring both at zero height, and the time fixed, the calm picture differs
  // from the rippled one by the ring alone.
  water.setFloat("_SwellHeight", 0.0f);
  water.setFloat("_WaveAmplitude1", 0.0f);
  frame.time = 1.0f;
  frame.light.direction = {0.2f, -1.0f, 0.4f};
  CameraPass& pass = addCamera({0, 7, -9}, {0, 0, 1});
  pass.drawSky = false;
  glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, 2.0f));
  const Mesh* plane = Primitives::get(PrimitiveType::Plane).get();
  pass.items.push_back({plane, 0, &water, model, 9.0f});
  Picture calm = draw();

  water.setFloat("_WaveAmplitude1", 0.5f);
  water.setFloat("_Distance1", 1.5f);
  water.setFloat("_xImpact1", 1.0f);
  water.setFloat("_zImpact1", 2.0f);
  Picture rippled = draw();
  keep(rippled, "water_ripple");

  // Mean change in a square around a world point's place in the picture. A half of 6 takes in 13 x
  // 13 = 169 pixels, so a slight shift of the crest does not decide the result.
  auto meanChange = [&](const Picture& a, const Picture& b, glm::vec3 worldCenter, int half) {
    glm::vec2 c = project(pass, worldCenter);
    float sum = 0.0f;
    int n = 0;
    for (int y = static_cast<int>(c.y) - half; y <= static_cast<int>(c.y) + half; ++y)
      for (int x = static_cast<int>(c.x) - half; x <= static_cast<int>(c.x) + half; ++x, ++n)
        sum += distance(a.at(x, y), b.at(x, y));
    return sum / static_cast<float>(n);
  };
  // The impact is at x 1, z 2 and the ring's radius is 1.5, so its crest passes through (1, 3.5).
  EXPECT_GT(meanChange(calm, rippled, {1.0f, 0.0f, 3.5f}, 6), 0.02f) << "the ring's crest, 1.5 beyond the impact";
  // This point is about 10.6 from the impact, some 9 outside the ring.
  EXPECT_LT(meanChange(calm, rippled, {-7.0f, 0.0f, -5.0f}, 6), 0.002f) << "far from the ring nothing moves";

  // The same impact given only by its offsets from the water's centre.
  Material byOffset(Shaders::Water);
  byOffset.setFloat("_SwellHeight", 0.0f);
  byOffset.setFloat("_WaveAmplitude1", 0.5f);
  byOffset.setFloat("_Distance1", 1.5f);
  // Centre minus impact, divided by 10 and times 2.5: an impact at (1, 2) around a centre at (0,
  // 0) gives offsets of -0.25 and -0.5. The impact position itself is left unset on this material.
  byOffset.setFloat("_OffsetX1", (0.0f - 1.0f) / 10.0f * 2.5f);
  byOffset.setFloat("_OffsetZ1", (0.0f - 2.0f) / 10.0f * 2.5f);
  // The item holds a pointer, so the same plane is redrawn with the other material and nothing
  // else changes.
  pass.items[0].material = &byOffset;
  Picture offsetRipple = draw();
  EXPECT_LT(meanChange(rippled, offsetRipple, {1.0f, 0.0f, 3.5f}, 6), 0.01f);
}

// The sea block is drawn by clusters, only those in view, and rings only where they reach: the
// picture must be the one the same sea gives when drawn whole, in pieces too small to cluster.
TEST_F(Gles3RendererTest, ClusteredSeaLooksAsTheSameSeaDrawnWhole) {
  // The sea is 160 * 0.5 = 80 units a side, from -40 to 40. The piece size has to divide the cell
  // count, or the last pieces would reach past the sea's edge; here it gives 5 x 5 pieces of 2048
  // triangles.
  constexpr int kCells = 160, kPiece = 32;
  constexpr float kCell = 0.5f, kStart = -40.0f;
  Mesh whole;
  addSea(whole, kCells, kCell, kStart, kStart);
  whole.markChanged();
  // Held by pointer so that the meshes stay where they are while the vector grows; the draw items
  // below keep their bare addresses.
  std::vector<std::unique_ptr<Mesh>> pieces;
  for (int j = 0; j < kCells; j += kPiece)
    for (int i = 0; i < kCells; i += kPiece) {
      pieces.push_back(std::make_unique<Mesh>());
      addSea(*pieces.back(), kCells, kCell, kStart, kStart, i, j, kPiece);
      pieces.back()->markChanged();
    }
  Material water(Shaders::Water);
  water.setFloat("_SwellHeight", 0.0f);
  frame.time = 2.0f;
  frame.light.direction = {0.3f, -0.6f, 0.7f};

  struct View {
    const char* name;
    glm::vec3 eye, target;
    float farClip;
    glm::vec3 impact;
    float radius, amplitude;
    float drawnShare;  // at most this share of the sea's triangles drawn
  };
  // The third view looks up by about 12.4 degrees, so its lower edge points 17.6 degrees down.
  // Above the impact, 16 units ahead, that edge is at a height of 6 - 16 * 0.317, about 0.93.
  // Still water there stays below 0.15 and out of sight, so a cluster judged by its resting height
  // would be dropped, and the lifted crest with it.
  const View views[] = {
      {"across the sea", {0, 3, -30}, {0, 0, 0}, 1000.0f, {2.0f, 0, -12.0f}, 1.5f, 0.5f, 0.7f},
      // A ring through many clusters: each one it reaches draws it.
      {"a wide ring", {0, 6, -30}, {0, 0, 0}, 1000.0f, {-3.4f, 0, -8.0f}, 11.0f, 0.4f, 0.7f},
      // A tall crest on water below the view's lower edge: lifted, it rises into the picture.
      {"a crest from below", {0, 6, -50}, {0, 6.22f, -49}, 1000.0f, {0.0f, 0, -34.0f}, 1.5f, 2.5f, 0.95f},
      {"the near camera", {0, 3, -30}, {0, 0, 0}, 8.0f, {0.5f, 0, -25.0f}, 1.5f, 0.5f, 0.1f},
  };
  for (const View& v : views) {
    water.setFloat("_WaveAmplitude1", v.amplitude);
    water.setFloat("_Distance1", v.radius);
    water.setFloat("_xImpact1", v.impact.x);
    water.setFloat("_zImpact1", v.impact.z);
    // Drops the cameras of the view before, whose items would otherwise be drawn again.
    frame.clear();
    const glm::mat4 projection = glm::perspectiveLH_NO(
        glm::radians(60.0f), static_cast<float>(frame.width) / static_cast<float>(frame.height), 0.3f, v.farClip);
    CameraPass& pass = addCamera(v.eye, v.target);
    // addCamera fixes the far plane at 1000, so its projection is replaced to let the last view
    // end after 8 units.
    pass.projection = projection;
    pass.drawSky = false;
    pass.items.push_back({&whole, 0, &water, glm::mat4(1.0f), 30.0f});
    Picture clustered = draw();
    // Has to be read before the reference is drawn, as the stats describe the latest frame.
    const int drawn = renderer->stats().triangles;
    keep(clustered, std::string("clustered_sea_") + v.name);

    frame.clear();
    CameraPass& again = addCamera(v.eye, v.target);
    again.projection = projection;
    again.drawSky = false;
    for (const auto& piece : pieces) again.items.push_back({piece.get(), 0, &water, glm::mat4(1.0f), 30.0f});
    Picture reference = draw();

    // At 320 x 240 this lets at most 153 of the 76800 pixels differ.
    EXPECT_LT(differingShare(clustered, reference), 0.002f) << v.name;
    // The whole sea has 160 * 160 * 2 = 51200 triangles: a share of 0.7 allows 35840, and the near
    // camera's 0.1 allows 5120.
    EXPECT_LE(static_cast<float>(drawn), v.drawnShare * kCells * kCells * 2) << v.name << ": only the clusters in view";
    // Two empty pictures would match as well, so something must have been drawn.
    EXPECT_GT(drawn, 0) << v.name;
  }
}

TEST_F(Gles3RendererTest, SeaRefilledWithTheSameIndicesUploadsOnlyItsVertices) {
  Mesh sea;
  addSea(sea, 100, 0.5f, -25.0f, -25.0f);
  sea.markChanged();
  Material blue(Shaders::Unlit);
  blue.setColor("_Color", {0, 0, 1, 1});
  CameraPass& pass = addCamera({0, 10, -30}, {0, 0, 0});
  pass.drawSky = false;
  pass.items.push_back({&sea, 0, &blue, glm::mat4(1.0f), 30.0f});
  // The line of sight through this point is still about 2.3 above zero at the sea's far edge, so
  // it passes over the low waves and shows the background until the water rises.
  const glm::vec2 spot = project(pass, {0.0f, 3.0f, 20.0f});
  draw();
  sea.markChanged();
  draw();  // the first refresh keeps the indices from then on
  const std::uint64_t uploads = renderer->meshIndexUploads();

  // The waves rise: the far part of the sea now covers the spot above it.
  for (glm::vec3& p : sea.positions) p.y = p.z > 10.0f ? 3.0f : 0.0f;
  sea.markChanged();
  Picture risen = draw();
  // The index list is the same as before, so moving the vertices must not send it again.
  EXPECT_EQ(renderer->meshIndexUploads(), uploads);
  EXPECT_GT(risen.at(spot).b, 0.9f) << "the moved vertices are drawn, and their clusters are not culled";

  // 100 * 100 cells have 60000 indices; half of them, 30000, still make whole triangles, 10000 in
  // number.
  sea.subMeshes[0].indices.resize(sea.subMeshes[0].indices.size() / 2);
  sea.markChanged();
  draw();
  EXPECT_EQ(renderer->meshIndexUploads(), uploads + 1);
  // Fewer than the 10000 left in the mesh: after the new upload, clusters out of view are still
  // skipped.
  EXPECT_LT(renderer->stats().triangles, 100 * 100);
}

// The plain mesh comes second in the list, so a red left over from the first one's colours would
// show on it. The points checked are the middles of the two quads, at x = -1 and x = 1.
TEST_F(Gles3RendererTest, MeshWithoutColoursIsWhiteAfterOneWithColours) {
  Mesh coloured, plain;
  addQuad(coloured, -1.8f, -0.2f, -0.5f, 0.5f);
  coloured.colors.assign(coloured.positions.size(), glm::vec4(1, 0, 0, 1));
  addQuad(plain, 0.2f, 1.8f, -0.5f, 0.5f);
  coloured.markChanged();
  plain.markChanged();
  Material unlit(Shaders::Unlit);
  CameraPass& pass = addCamera({0, 0, -4}, {0, 0, 0});
  pass.drawSky = false;
  pass.items.push_back({&coloured, 0, &unlit, glm::mat4(1.0f), 4.0f});
  pass.items.push_back({&plain, 0, &unlit, glm::mat4(1.0f), 4.0f});
  Picture p = draw();
  EXPECT_LT(distance(p.at(project(pass, {-1.0f, 0, 0})), {1, 0, 0}), 0.02f);
  EXPECT_LT(distance(p.at(project(pass, {1.0f, 0, 0})), {1, 1, 1}), 0.02f);
}

TEST_F(Gles3RendererTest, LineStripPixelsHaveItsColour) {
  Mesh line;
  line.positions = {{-1.5f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 0.0f}};
  // Three indices make two joined segments. The three points lie on one straight line, which lets
  // the check below step from end to end.
  line.subMeshes.push_back({Topology::LineStrip, {0, 1, 2}});
  line.markChanged();
  Material red(Shaders::Line);
  red.setColor("_Color", {1, 0, 0, 1});
  red.setFloat("_LineWidth", 3.0f);
  CameraPass& pass = addCamera({0, 0, -5}, {0, 0, 0});
  pass.drawSky = false;
  pass.items.push_back({&line, 0, &red, glm::mat4(1.0f), 5.0f});
  Picture p = draw();

  // Looks for a strongly red pixel in the 5 x 5 around the point, because the line is 3 pixels
  // wide and rounding may put its middle a pixel off.
  auto redNear = [&](glm::vec2 at) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        glm::vec3 c = p.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) return true;
      }
    return false;
  };
  for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
    glm::vec3 world = glm::mix(glm::vec3(-1.5f, -1.0f, 0.0f), glm::vec3(1.5f, 1.0f, 0.0f), t);
    EXPECT_TRUE(redNear(project(pass, world))) << "along the line at " << t;
  }
  // At x = 1 the line is at y = 0.67, far above this point, so the search must come up empty.
  EXPECT_FALSE(redNear(project(pass, {1.0f, -1.0f, 0.0f})));
}

TEST_F(Gles3RendererTest, VignetteDarkensTheCornersOnly) {
  CameraPass& pass = addCamera({0, 0, -5}, {0, 0, 0});
  pass.drawSky = false;
  pass.clearColor = {0.8f, 0.8f, 0.8f, 1.0f};
  Picture plain = draw();
  pass.vignette = true;
  Picture darkened = draw();
  keep(darkened, "vignette");
  int cx = plain.width / 2, cy = plain.height / 2;
  EXPECT_NEAR(brightness(plain.at(2, 2)), 0.8f, 0.02f);
  // The plain corner is about 0.8, so this asks for roughly 0.55 or less, the bound the opposite
  // corner is held to below.
  EXPECT_LT(brightness(darkened.at(2, 2)), brightness(plain.at(2, 2)) - 0.25f);
  EXPECT_LT(brightness(darkened.at(plain.width - 3, plain.height - 3)), 0.55f);
  EXPECT_NEAR(brightness(darkened.at(cx, cy)), brightness(plain.at(cx, cy)), 0.02f);
}

TEST_F(Gles3RendererTest, PassesDrawInOrderInTheirViewports) {
  CameraPass& left = addCamera({0, 0, -3}, {0, 0, 0});
  // Left, bottom, width and height as shares of the window: at 320 pixels wide, this pass covers
  // columns 0 to 159 and the next one 160 to 319.
  left.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
  left.clearColor = {1, 0, 0, 1};
  left.drawSky = false;
  CameraPass& right = addCamera({0, 0, -3}, {0, 0, 0});
  right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  right.clearColor = {0, 0, 1, 1};
  right.drawSky = false;
  // A third pass over the whole window that keeps what is there and adds a cube.
  CameraPass& over = addCamera({0, 0, -3}, {0, 0, 0});
  // Clearing here would wipe out the red and blue halves, as this pass covers the whole window.
  over.clearColorBuffer = false;
  over.drawSky = false;
  Material unlit(Shaders::Unlit);
  unlit.setColor("_Color", {0, 1, 0, 1});
  over.items.push_back({Primitives::get(PrimitiveType::Cube).get(), 0, &unlit, glm::mat4(1.0f), 3.0f});
  Picture p = draw();
  EXPECT_LT(distance(p.at(5, p.height / 2), {1, 0, 0}), 0.02f);
  EXPECT_LT(distance(p.at(p.width - 5, p.height / 2), {0, 0, 1}), 0.02f);
  EXPECT_LT(distance(p.at(p.width / 2, p.height / 2), {0, 1, 0}), 0.02f);
}

TEST_F(Gles3RendererTest, APictureDrawnBelowTheWindowsSizeIsStretchedToItsVeryEdges) {
  addCamera({0, 0, -3}, {0, 0, 0});
  addCamera({0, 0, -3}, {0, 0, 0});
  // Taken once both cameras are there, so the references hold even if adding a camera moves the
  // earlier one.
  CameraPass& left = frame.cameras[0];
  CameraPass& right = frame.cameras[1];
  left.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
  left.drawSky = false;
  right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  right.drawSky = false;
  // A larger green picture first, so that nothing green may show once the picture shrinks.
  left.clearColor = right.clearColor = {0, 1, 0, 1};
  // The largest scale of the test, drawn before the objects are counted, so the target already
  // exists when the loop starts.
  renderer->setRenderScale(0.9f);
  draw();
  left.clearColor = {1, 0, 0, 1};
  right.clearColor = {0, 0, 1, 1};
  const std::uint64_t objects = renderer->glObjectsCreated();
  const glm::vec3 red(1, 0, 0), blue(0, 0, 1);
  // Goes up and then back down to 0.5, so the picture both grows and shrinks within the same
  // target.
  for (float scale : {0.5f, 0.6f, 0.75f, 0.9f, 0.5f}) {
    SCOPED_TRACE(scale);
    renderer->setRenderScale(scale);
    ASSERT_FLOAT_EQ(renderer->renderScale(), scale);
    Picture p = draw();
    const int w = p.width, h = p.height;
    // The outermost pixels matter most: stretching that reads past the small picture's edge would
    // bring in the old green there, while the middle would look right.
    for (glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(0, h - 1), glm::ivec2(w / 4, h / 2)})
      EXPECT_LT(distance(p.at(at.x, at.y), red), 0.02f) << at.x << "," << at.y;
    for (glm::ivec2 at : {glm::ivec2(w - 1, 0), glm::ivec2(w - 1, h - 1), glm::ivec2(w * 3 / 4, h / 2)})
      EXPECT_LT(distance(p.at(at.x, at.y), blue), 0.02f) << at.x << "," << at.y;
    // Stretched smoothly: a pixel at the seam mixes both colours.
    bool mixed = false;
    // At 320 wide these are columns 158 to 161. A pure pixel lies within 0.02 of its colour, so
    // being more than 0.04 from both means a blend.
    for (int x = w / 2 - 2; x <= w / 2 + 1; ++x)
      mixed = mixed || (distance(p.at(x, h / 2), red) > 0.04f && distance(p.at(x, h / 2), blue) > 0.04f);
    EXPECT_TRUE(mixed);
  }
  // A new scale resizes the target it has.
  EXPECT_EQ(renderer->glObjectsCreated(), objects);
}

TEST_F(Gles3RendererTest, APassKeptToADrawAreaLeavesTheRestAsTheOneBelowDrewIt) {
  CameraPass& below = addCamera({0, 0, -3}, {0, 0, 0});
  below.clearColor = {1, 0, 0, 1};
  below.drawSky = false;
  // A quad filling the view, drawn over the red only in the left half.
  Mesh wall;
  // Twenty units a side at a distance of 3 is far more than the view takes in, so what limits the
  // green is the draw area and not the quad.
  addQuad(wall, -10, 10, -10, 10, 0.0f);
  wall.markChanged();
  CameraPass& over = addCamera({0, 0, -3}, {0, 0, 0});
  over.clearColorBuffer = false;
  over.drawSky = false;
  over.drawArea = {0.0f, 0.0f, 0.5f, 1.0f};
  Material unlit(Shaders::Unlit);
  unlit.setColor("_Color", {0, 1, 0, 1});
  over.items.push_back({&wall, 0, &unlit, glm::mat4(1.0f), 3.0f});
  Picture p = draw();
  EXPECT_LT(distance(p.at(p.width / 4, p.height / 2), {0, 1, 0}), 0.02f);
  EXPECT_LT(distance(p.at(p.width * 3 / 4, p.height / 2), {1, 0, 0}), 0.02f);
  // An empty area draws nothing at all.
  over.drawArea = glm::vec4(0.0f);
  Picture untouched = draw();
  // The pass below still draws its red, so the spot that was green a frame ago is red again.
  EXPECT_LT(distance(untouched.at(p.width / 4, p.height / 2), {1, 0, 0}), 0.02f);
}

// The glass is listed first although it lies nearer, so drawing in list order would blend it with
// the background instead of the wall. Drawn after the wall, half of its red and half of the wall's
// blue give (0.5, 0, 0.5).
TEST_F(Gles3RendererTest, TransparentItemsBlendOverOpaqueOnesWhateverTheirOrder) {
  Mesh front, back;
  addQuad(front, -1, 1, -1, 1, -0.5f);
  addQuad(back, -1.5f, 1.5f, -1.5f, 1.5f, 0.5f);
  front.markChanged();
  back.markChanged();
  Material glass(Shaders::Transparent);
  glass.renderQueue = RenderQueue::Transparent;
  glass.setColor("_Color", {1, 0, 0, 0.5f});
  Material wall(Shaders::Unlit);
  wall.setColor("_Color", {0, 0, 1, 1});
  CameraPass& pass = addCamera({0, 0, -4}, {0, 0, 0});
  pass.drawSky = false;
  // The last value is the distance from the camera: from z = -4 to the quad at z = -0.5 is 3.5,
  // and to the wall at 0.5 it is 4.5.
  pass.items.push_back({&front, 0, &glass, glm::mat4(1.0f), 3.5f});
  pass.items.push_back({&back, 0, &wall, glm::mat4(1.0f), 4.5f});
  Picture p = draw();
  glm::vec3 c = p.at(p.width / 2, p.height / 2);
  EXPECT_NEAR(c.r, 0.5f, 0.05f);
  EXPECT_NEAR(c.b, 0.5f, 0.05f);
  EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(Gles3RendererTest, RefilledMeshIsRedrawnWithoutNewGlObjects) {
  Mesh mesh;
  mesh.name = "Refilled";
  addQuad(mesh, -1.8f, -0.6f, -0.5f, 0.5f);
  mesh.markChanged();
  Material red(Shaders::Unlit);
  red.setColor("_Color", {1, 0, 0, 1});
  CameraPass& pass = addCamera({0, 0, -4}, {0, 0, 0});
  pass.drawSky = false;
  pass.items.push_back({&mesh, 0, &red, glm::mat4(1.0f), 4.0f});
  glm::vec2 leftSpot = project(pass, {-1.2f, 0, 0}), rightSpot = project(pass, {1.2f, 0, 0});

  Picture first = draw();
  EXPECT_GT(first.at(leftSpot).r, 0.9f);
  // Counted after the first draw, so the mesh's own buffers are already included.
  const std::uint64_t objects = renderer->glObjectsCreated();

  mesh.clear();
  addQuad(mesh, 0.6f, 1.8f, -0.5f, 0.5f);  // same size, moved right
  mesh.markChanged();
  Picture moved = draw();
  EXPECT_LT(moved.at(leftSpot).r, 0.5f);
  EXPECT_GT(moved.at(rightSpot).r, 0.9f);

  // Added without clearing: the mesh now has 8 vertices and 12 indices instead of 4 and 6, and
  // both spots must be red.
  addQuad(mesh, -1.8f, -0.6f, -0.5f, 0.5f);  // larger than its buffers
  mesh.markChanged();
  Picture grown = draw();
  EXPECT_GT(grown.at(leftSpot).r, 0.9f);
  EXPECT_GT(grown.at(rightSpot).r, 0.9f);
  for (int i = 0; i < 5; ++i) {
    mesh.markChanged();
    // Renders without reading back, as only the object count matters for these repeats.
    renderer->render(frame);
  }
  EXPECT_EQ(renderer->glObjectsCreated(), objects);
}

TEST_F(Gles3RendererTest, PicturesOnMeshesStandUpright) {
  // Two rows, stored top first: red over blue.
  auto picture = texelPicture(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
  Material m(Shaders::Unlit);
  m.setTexture("_MainTex", picture);
  CameraPass& pass = addCamera({0, 0, -2}, {0, 0, 0});
  pass.drawSky = false;
  pass.items.push_back({Primitives::get(PrimitiveType::Quad).get(), 0, &m, glm::mat4(1.0f), 2.0f});
  Picture p = draw();
  // Picture rows count from the top, so minus 30 is above the middle. Without filtering the two
  // rows do not mix, and the colours can be checked as pure.
  EXPECT_LT(distance(p.at(p.width / 2, p.height / 2 - 30), {1, 0, 0}), 0.02f) << "top row at the top";
  EXPECT_LT(distance(p.at(p.width / 2, p.height / 2 + 30), {0, 0, 1}), 0.02f);
}

// The renderer's caches must not outlive what they were made from: one mesh and one texture are
// cached after a frame, and none once both are destroyed and another frame is rendered.
TEST_F(Gles3RendererTest, DestroyedMeshesAndTexturesAreFreed) {
  auto mesh = std::make_unique<Mesh>();
  addQuad(*mesh, -1, 1, -1, 1);
  mesh->markChanged();
  auto picture = std::make_shared<Texture>(2, 2);
  Material textured(Shaders::Unlit);
  textured.setTexture("_MainTex", picture);
  CameraPass& pass = addCamera({0, 0, -4}, {0, 0, 0});
  pass.items.push_back({mesh.get(), 0, &textured, glm::mat4(1.0f), 4.0f});
  renderer->render(frame);
  EXPECT_EQ(renderer->cachedMeshCount(), 1u);
  EXPECT_EQ(renderer->cachedTextureCount(), 1u);

  // The item holds a bare pointer to the mesh, so it has to go before the mesh does.
  frame.clear();
  mesh.reset();
  // The material and the local variable share the texture; it is destroyed only when both have let
  // go.
  textured.setTexture("_MainTex", nullptr);
  picture.reset();
  renderer->render(frame);
  EXPECT_EQ(renderer->cachedMeshCount(), 0u);
  EXPECT_EQ(renderer->cachedTextureCount(), 0u);
}

TEST_F(Gles3RendererTest, BadMeshDataIsSkippedWithOneLogLine) {
  Mesh broken;
  broken.name = "Broken";
  broken.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  broken.normals = {{0, 0, -1}};  // too few: drawn without normals
  broken.subMeshes.push_back({Topology::Triangles, {0, 1, 7}});
  broken.markChanged();
  Material m(Shaders::Standard);
  CameraPass& pass = addCamera({0, 0, -4}, {0, 0, 0});
  pass.items.push_back({&broken, 0, &m, glm::mat4(1.0f), 4.0f});
  // Skipped without a log line of its own, which the exact count at the end confirms.
  pass.items.push_back({&broken, 3, &m, glm::mat4(1.0f), 4.0f});  // no such sub-mesh
  std::size_t before = Log::count();
  draw();
  // Drawing the same broken mesh again must not repeat the messages.
  draw();
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  EXPECT_TRUE(Log::containsSince(before, "Mesh 'Broken': 1 normals for 3 positions"));
  EXPECT_TRUE(Log::containsSince(before, "Mesh 'Broken': sub-mesh 0 has indices past its 3 positions"));
  // One line for the normals and one for the index 7, over two frames with two items each.
  EXPECT_EQ(Log::count() - before, 2u);
}

}  // namespace
}  // namespace bc::test

namespace bc::test {
namespace {

TEST_F(Gles3RendererTest, AlphaCutHidesOnlyThePixelsBelowIt) {
  // Left column opaque red, right column clear: the cut leaves the right half to the background.
  auto picture = texelPicture(2, 1, {255, 0, 0, 255, 255, 0, 0, 0});
  Material m(Shaders::Unlit);
  m.setTexture("_MainTex", picture);
  // Both texels hold the same red and differ in alpha alone, 1 against 0, so the cut at 0.5 is
  // what separates the halves.
  m.setFloat("_Cutoff", 0.5f);
  CameraPass& pass = addCamera({0, 0, -2}, {0, 0, 0});
  pass.drawSky = false;
  pass.items.push_back({Primitives::get(PrimitiveType::Quad).get(), 0, &m, glm::mat4(1.0f), 2.0f});
  Picture p = draw();
  EXPECT_LT(distance(p.at(p.width / 2 - 30, p.height / 2), {1, 0, 0}), 0.02f) << "the opaque half is drawn";
  EXPECT_LT(distance(p.at(p.width / 2 + 30, p.height / 2), rgb(pass.clearColor)), 0.02f) << "the cut half is not";
}

// Draws the same wall with three materials and compares its middle. The light runs along the line
// of sight, so it is mirrored straight back at the camera there, and gloss shows most in the small
// box that is averaged.
TEST_F(Gles3RendererTest, AHighlightOnlyWithGlossAndLightOnlyOnLitMaterials) {
  // A wall facing the camera, lit from straight behind the camera: the highlight sits in the middle.
  auto wall = std::make_unique<Mesh>();
  addQuad(*wall, -3, 3, -3, 3);
  // addQuad fills in no normals, and the lit shader needs them to tell how the wall faces the
  // light.
  wall->recalculateNormals();
  frame.light.direction = {0.0f, 0.0f, 1.0f};
  struct Case {
    const char* name;
    std::string_view shader;
    float gloss;
  };
  const Case cases[] = {{"matt", Shaders::Standard, 0.0f}, {"glossy", Shaders::Standard, 0.6f}, {"unlit", Shaders::Unlit, 0.6f}};
  glm::vec3 centre[3];
  for (int i = 0; i < 3; ++i) {
    Material m(cases[i].shader);
    m.setColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    m.setFloat("_Glossiness", cases[i].gloss);
    // The material lives for one turn of the loop, so the item pointing at the last one is dropped
    // before the next draw.
    frame.clear();
    CameraPass& pass = addCamera({0, 0, -2}, {0, 0, 0});
    pass.drawSky = false;
    pass.items.push_back({wall.get(), 0, &m, glm::mat4(1.0f), 2.0f});
    Picture p = draw();
    keep(p, std::string("wall_") + cases[i].name);
    centre[i] = p.mean(p.width / 2 - 3, p.height / 2 - 3, p.width / 2 + 3, p.height / 2 + 3);
  }
  EXPECT_GT(brightness(centre[1]), brightness(centre[0]) + 0.1f) << "gloss adds a highlight";
  EXPECT_LT(distance(centre[2], {0.5f, 0.5f, 0.5f}), 0.02f) << "unlit shows its colour as it is";
  EXPECT_GT(distance(centre[0], centre[2]), 0.05f) << "the lit one is lit";
}

TEST_F(Gles3RendererTest, BelowFullResolutionLitMeshesLookAsAtFull) {
  Material white(Shaders::Standard);
  CameraPass& pass = addCamera({0, 0, -3}, {0, 0, 0});
  pass.drawSky = false;
  frame.light.direction = {1.0f, -0.2f, 0.3f};
  glm::mat4 model = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
  pass.items.push_back({Primitives::get(PrimitiveType::Cube).get(), 0, &white, model, 3.0f});
  // Drawn first, because the scale set below stays in force for later frames.
  Picture full = draw();
  renderer->allowLowerResolution(true);
  renderer->setRenderScale(0.5f);
  Picture half = draw();
  keep(half, "lit_cube_half");
  int cx = full.width / 2, cy = full.height / 2;
  // Boxes 20 to 30 pixels to either side of the centre, one on each visible face and clear of the
  // edge between them, which the lower resolution blurs.
  for (int side : {-25, 25}) {
    glm::vec3 a = full.mean(cx + side - 5, cy - 5, cx + side + 5, cy + 5);
    glm::vec3 b = half.mean(cx + side - 5, cy - 5, cx + side + 5, cy + 5);
    EXPECT_LT(distance(a, b), 0.04f) << "face at " << side;
  }
}

// A mesh's coarser stand-in is drawn only while the picture is drawn below the window's size:
// at full scale it is the mesh itself, however the 3D reaches the window.
TEST_F(Gles3RendererTest, ACoarserStandInIsDrawnOnlyBelowFullResolution) {
  Material unlit(Shaders::Unlit);
  unlit.setColor("_Color", {1, 1, 1, 1});
  CameraPass& pass = addCamera({0, 0, -3}, {0, 0, 0});
  pass.drawSky = false;
  pass.clearColor = {0, 0, 0, 1};
  Mesh wide;
  addQuad(wide, -1.0f, 1.0f, -0.5f, 0.5f);
  auto narrow = std::make_shared<Mesh>();
  addQuad(*narrow, -1.0f, 0.0f, -0.5f, 0.5f);  // misses the right half: a different look on purpose
  wide.coarser = narrow;
  pass.items.push_back({&wide, 0, &unlit, glm::mat4(1.0f), 3.0f});
  renderer->allowLowerResolution(true);
  for (float scale : {1.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    renderer->setRenderScale(scale);
    Picture p = draw();
    const int cy = p.height / 2, a = p.width / 2 - p.width / 10, b = p.width / 2 + p.width / 10;
    const float one = brightness(p.at(a, cy)), other = brightness(p.at(b, cy));
    // One half is there at either scale. Taking the brighter and the darker of the two keeps the
    // test from depending on which side of the picture is missing.
    EXPECT_GT(std::max(one, other), 0.5f);
    if (scale == 1.0f) EXPECT_GT(std::min(one, other), 0.5f) << "the mesh itself, both halves";
    else EXPECT_LT(std::min(one, other), 0.1f) << "the stand-in, which misses half";
  }
}

// Where the sun's glow cannot reach the view, the sky is drawn without working it out.
TEST(SkySunInViewTest, OnlyWhereItsDiscOrGlowCanReach) {
  // 60 degrees from top to bottom at 16:9 gives about 45.7 degrees from the middle to either side.
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  Material sky(Shaders::Sky);
  struct Case {
    const char* name;
    glm::vec3 towardSun;
    glm::vec3 sunColor;
    bool shows;
  };
  // The sun beside the view is 76 degrees from its middle, some 30 outside the edge, and counts
  // through its glow; with no light there is no glow and it does not. The one high behind is about
  // 121 degrees off and needs a colour of 400 to reach in. Straight ahead, the disc counts even
  // when black.
  const Case cases[] = {
      {"ahead", {0, 0.2f, 1}, {1, 1, 1}, true},
      {"behind", {0, 0.3f, -1}, {1, 1, 1}, false},
      {"just beside the view, its glow reaching in", {1, 0, 0.25f}, {1, 1, 1}, true},
      {"high behind, its glow short of the view", {0, 1, -0.6f}, {1, 1, 1}, false},
      {"high behind with a blinding sun", {0, 1, -0.6f}, {400, 400, 400}, true},
      {"ahead without light: the disc still darkens", {0, 0, 1}, {0, 0, 0}, true},
      {"beside without light", {1, 0, 0.25f}, {0, 0, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlSkyCube::sunInView(sky, view, projection, c.towardSun, c.sunColor), c.shows) << c.name;
}

}  // namespace
}  // namespace bc::test
