/*
 * Paints with UiPainter into a plain RenderFrame and inspects the vertices, indices and batches
 * that come out, without a window or GPU. Most shape checks measure the area and centroid of the
 * emitted triangles, so they hold however a shape is split up. Batch checks follow when a change
 * of picture or clip forces a new batch and when work merges into the last one. A test that reuses
 * its frame clears it and then calls begin again before painting. The tests that examine single
 * glyphs are skipped when the font has none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/UiPainter.h"

namespace bc {
namespace {

// Area the triangles of one batch cover, weighted by their vertices' alpha, so an
// anti-aliased fringe counts about half.
float batchArea(const RenderFrame& f, const UiBatch& b) {
  float area = 0.0f;
  for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
    const UiVertex &p = f.uiVertices[f.uiIndices[i]], &q = f.uiVertices[f.uiIndices[i + 1]],
                   &r = f.uiVertices[f.uiIndices[i + 2]];
    glm::vec2 u = q.position - p.position, v = r.position - p.position;
    // Half the cross product is the triangle's area, and taking its absolute value makes the
    // winding irrelevant. The mean alpha scales it: a triangle with vertex alphas 1, 1 and 0
    // counts for two thirds of its area.
    area += 0.5f * std::abs(u.x * v.y - u.y * v.x) * (p.color.a + q.color.a + r.color.a) / 3.0f;
  }
  return area;
}

// Averages the triangle centroids weighted by area, so a shape cut into uneven pieces gives the
// same point as one cut evenly. Unlike batchArea it ignores alpha.
glm::vec2 centroidOf(const RenderFrame& f, const UiBatch& b) {
  glm::vec2 sum(0.0f);
  float weight = 0.0f;
  for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
    const glm::vec2 &p = f.uiVertices[f.uiIndices[i]].position, &q = f.uiVertices[f.uiIndices[i + 1]].position,
                    &r = f.uiVertices[f.uiIndices[i + 2]].position;
    float a = 0.5f * std::abs((q - p).x * (r - p).y - (q - p).y * (r - p).x);
    sum += a * (p + q + r) / 3.0f;
    weight += a;
  }
  // With no indices, or only triangles without area, the weight is 0; the zero sum is returned
  // instead of dividing by it.
  return weight > 0.0f ? sum / weight : sum;
}

class UiPainterTest : public ::testing::Test {
 protected:
  // Must be declared before the painter, which is constructed from it; members are initialised in
  // declaration order.
  RenderFrame frame;
  UiPainter painter{frame};
};

// Plain colours are drawn with the font atlas as their texture, just as glyphs are, so mixing
// panels, outlines and text never forces a texture change and all five calls stay in one batch.
TEST_F(UiPainterTest, ColourTextAndPanelsShareOneBatch) {
  painter.rect({0, 0, 100, 50}, {1, 0, 0, 1});
  painter.roundedRect({10, 10, 80, 30}, 8.0f, UiPaint{{0, 1, 0, 1}});
  painter.outline({10, 10, 80, 30}, 2.0f, 8.0f, {0, 0, 0, 1});
  painter.text({10, 10, 80, 30}, "Play", TextStyle{20.0f}, {1, 1, 1, 1}, {0, 0, 0, 1}, 2.0f);
  painter.radialFill({0, 60, 40, 40}, 0.3f, true, UiPaint{{1, 1, 0, 1}});
  ASSERT_EQ(frame.uiBatches.size(), 1u);
  const UiBatch& b = frame.uiBatches[0];
  EXPECT_EQ(b.texture, painter.font().atlas().get());
  EXPECT_EQ(b.isText, true);
  EXPECT_EQ(b.firstIndex, 0u);
  EXPECT_EQ(b.indexCount, frame.uiIndices.size());
  // A clip width of 0 marks a batch that is not clipped.
  EXPECT_EQ(b.clip.z, 0);
  for (std::uint32_t i : frame.uiIndices) ASSERT_LT(i, frame.uiVertices.size());
}

// The five batches are the plain rect, the two sprite rects together, the rect in the outer clip,
// the rect in the inner clip, and the last rect after both clips are popped.
TEST_F(UiPainterTest, PicturesAndClipsStartNewBatches) {
  Texture sprite(4, 4);
  painter.rect({0, 0, 10, 10}, {1, 1, 1, 1});
  painter.rect({0, 0, 10, 10}, UiPaint{{1, 1, 1, 1}, &sprite});
  painter.rect({20, 0, 10, 10}, UiPaint{{1, 1, 1, 1}, &sprite});  // merges with the one before
  painter.pushClip({5, 5, 50, 20});
  painter.rect({0, 0, 100, 100}, {1, 1, 1, 1});
  painter.pushClip({40, 0, 100, 100});  // inside the first clip
  painter.rect({0, 0, 100, 100}, {1, 1, 1, 1});
  painter.popClip();
  painter.popClip();
  painter.rect({0, 0, 10, 10}, {1, 1, 1, 1});
  ASSERT_EQ(frame.uiBatches.size(), 5u);
  EXPECT_EQ(frame.uiBatches[1].texture, &sprite);
  EXPECT_FALSE(frame.uiBatches[1].isText);
  // Two rects of 6 indices each, which shows that the second sprite rect joined the first.
  EXPECT_EQ(frame.uiBatches[1].indexCount, 12u);
  EXPECT_EQ(frame.uiBatches[2].clip, glm::ivec4(5, 5, 50, 20));
  // Nested clips intersect. The outer one spans x 5 to 55 and y 5 to 25, the inner one x 40 to 140
  // and y 0 to 100, which leaves x 40 to 55 and y 5 to 25.
  EXPECT_EQ(frame.uiBatches[3].clip, glm::ivec4(40, 5, 15, 20));
  EXPECT_EQ(frame.uiBatches[4].clip.z, 0);
}

// The two clips do not overlap. As a clip width of 0 stands for no clip, an empty intersection
// must not reach a batch as a clip; the painter has to emit nothing until the inner clip is
// popped.
TEST_F(UiPainterTest, NothingIsDrawnInsideAnEmptyClip) {
  painter.pushClip({0, 0, 10, 10});
  painter.pushClip({50, 50, 10, 10});
  painter.rect({0, 0, 100, 100}, {1, 1, 1, 1});
  painter.text({0, 0, 100, 100}, "Hidden", TextStyle{}, {1, 1, 1, 1});
  EXPECT_TRUE(frame.uiBatches.empty());
  EXPECT_TRUE(frame.uiVertices.empty());
  painter.popClip();
  painter.rect({0, 0, 100, 100}, {1, 1, 1, 1});
  EXPECT_EQ(frame.uiBatches.size(), 1u);
}

struct FillCase {
  const char* name;
  float amount;
  bool reversed;
  float expectArea;     // of a 100 x 40 rect
  glm::vec2 expectMid;  // centre of the filled part
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// Takes the frame and painter from the fixture and adds only the parameter, so the plain and the
// parameterised tests start from the same state.
class UiFillTest : public UiPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFillTest, HorizontalFillCoversItsShare) {
  const FillCase& c = GetParam();
  Texture sprite(8, 8);
  // A quarter of the 100 by 40 rect is 1000, centred at x = 12.5 from the left or 87.5 when
  // reversed. An amount of 1.5 is expected to clamp to the full 4000.
  painter.horizontalFill({0, 0, 100, 40}, c.amount, c.reversed, UiPaint{{1, 1, 1, 1}, &sprite});
  // An empty fill must leave no batch at all, so there is no first batch for the checks below to
  // read.
  if (c.expectArea == 0.0f) {
    EXPECT_TRUE(frame.uiBatches.empty());
    return;
  }
  ASSERT_EQ(frame.uiBatches.size(), 1u);
  EXPECT_NEAR(batchArea(frame, frame.uiBatches[0]), c.expectArea, 0.5f);
  glm::vec2 mid = centroidOf(frame, frame.uiBatches[0]);
  EXPECT_NEAR(mid.x, c.expectMid.x, 0.5f);
  // The picture is cut, not squeezed: uv.x follows x.
  for (const UiVertex& v : frame.uiVertices) EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, UiFillTest,
                         ::testing::Values(FillCase{"QuarterFromLeft", 0.25f, false, 1000.0f, {12.5f, 20}},
                                           FillCase{"QuarterFromRight", 0.25f, true, 1000.0f, {87.5f, 20}},
                                           FillCase{"Full", 1.0f, false, 4000.0f, {50, 20}},
                                           FillCase{"OverFull", 1.5f, false, 4000.0f, {50, 20}},
                                           FillCase{"Empty", 0.0f, false, 0.0f, {0, 0}}),
                         [](const auto& entry) { return std::string(entry.param.name); });

struct RadialCase {
  const char* name;
  float amount;
  bool clockwise;
  glm::vec2 expectMid;  // centroid of the pie over a 100 x 100 rect at the origin
};
void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }

class UiRadialTest : public UiPainterTest, public ::testing::WithParamInterface<RadialCase> {};

// The fill is a pie cut from the square, not from a circle, so its area matches the amount only at
// eighths of a turn, where symmetry makes the shares equal. At 0.1 the slice would cover about 908
// of the 10000, not 1000, so new cases should keep to such amounts.
TEST_P(UiRadialTest, RadialFillRunsLikeAClockFromTwelve) {
  const RadialCase& c = GetParam();
  painter.radialFill({0, 0, 100, 100}, c.amount, c.clockwise, UiPaint{{1, 1, 1, 1}});
  ASSERT_EQ(frame.uiBatches.size(), 1u);
  EXPECT_NEAR(batchArea(frame, frame.uiBatches[0]), 10000.0f * c.amount, 1.0f);
  glm::vec2 mid = centroidOf(frame, frame.uiBatches[0]);
  EXPECT_NEAR(mid.x, c.expectMid.x, 0.5f);
  EXPECT_NEAR(mid.y, c.expectMid.y, 0.5f);
}

// The three-quarter case lacks only the upper left quarter, with area 2500 and centre (25, 25).
// Taking that from the whole gives (10000 * 50 - 2500 * 25) / 7500, which is 175 / 3 on both axes.
INSTANTIATE_TEST_SUITE_P(Amounts, UiRadialTest,
                         ::testing::Values(RadialCase{"HalfClockwise", 0.5f, true, {75, 50}},
                                           RadialCase{"HalfCounterClockwise", 0.5f, false, {25, 50}},
                                           RadialCase{"QuarterClockwise", 0.25f, true, {75, 25}},
                                           RadialCase{"ThreeQuarters", 0.75f, true, {175.0f / 3.0f, 175.0f / 3.0f}}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(UiPainterTest, RoundedRectLeavesItsCornersOpen) {
  painter.roundedRect({0, 0, 100, 60}, 20.0f, UiPaint{{1, 1, 1, 1}});
  // Each corner loses its 20 by 20 square less a quarter circle. Over four corners that is about
  // 343, so some 5657 of the 6000 should remain; the tolerance absorbs the flat arc segments and
  // the soft fringe.
  const float cornerLoss = (1.0f - 3.14159265f / 4.0f) * 20.0f * 20.0f * 4.0f;
  EXPECT_NEAR(batchArea(frame, frame.uiBatches[0]), 6000.0f - cornerLoss, 30.0f);
  for (const UiVertex& v : frame.uiVertices) {
    // No opaque vertex near a corner of the bounding box.
    if (v.color.a > 0.5f) {
      // The arc passes 20 * (sqrt(2) - 1), about 8.3, from the corner of the box, so a limit of 5
      // fails a square corner and still leaves room for the arc's edge.
      EXPECT_GT(glm::length(v.position - glm::vec2(0, 0)), 5.0f);
    }
  }
}

TEST_F(UiPainterTest, TransformScalesToTheWindowAndClipsFollow) {
  glm::mat3 toWindow(1.0f);
  toWindow[0][0] = 2.0f;
  toWindow[1][1] = 2.0f;
  // GLM matrices are stored by column, so index 2 is the translation. A point p lands at 2p + (10,
  // 20).
  toWindow[2] = glm::vec3(10.0f, 20.0f, 1.0f);
  painter.setTransform(toWindow);
  painter.pushClip({0, 0, 50, 50});
  painter.rect({0, 0, 10, 10}, {1, 1, 1, 1});
  ASSERT_EQ(frame.uiBatches.size(), 1u);
  // The clip is given in the painter's own units but stored in window pixels: its origin moves to
  // (10, 20) and its side of 50 doubles to 100.
  EXPECT_EQ(frame.uiBatches[0].clip, glm::ivec4(10, 20, 100, 100));
  EXPECT_NEAR(batchArea(frame, frame.uiBatches[0]), 400.0f, 1e-3f);
  EXPECT_EQ(frame.uiVertices[0].position, glm::vec2(10, 20));
}

TEST_F(UiPainterTest, OutlinedTextDrawsTheOutlineFirstWithALoweredThreshold) {
  if (!painter.font().hasGlyphs()) GTEST_SKIP() << "DejaVu Sans is not installed";
  painter.text({0, 0, 200, 50}, "Ok", TextStyle{24.0f}, {1, 1, 1, 1}, {0, 0, 0, 1}, 2.0f);
  // Each glyph is a quad of 4 vertices. The outline pass fills vertices 0 to 7 and the text itself
  // starts at vertex 8, so the outline lies underneath.
  ASSERT_EQ(frame.uiVertices.size(), 16u);  // two glyphs, twice
  EXPECT_EQ(frame.uiVertices[0].color, glm::vec4(0, 0, 0, 1));
  EXPECT_GE(frame.uiVertices[0].uv.x, 4.0f);  // 2 * (1 + at least one step)
  EXPECT_EQ(frame.uiVertices[8].color, glm::vec4(1, 1, 1, 1));
  EXPECT_LE(frame.uiVertices[8].uv.x, 1.0f);
}

// What lies wholly beyond the clip or the window cannot colour a pixel and is left out; what
// reaches in by any part, or lies within a pixel of the edge, is kept whole.
struct UnseenCase {
  const char* name;
  UiRectF shape;
  bool clipped;  // inside a clip of (100, 100, 200, 100)
  bool kept;
};

class UiPainterUnseenTest : public ::testing::TestWithParam<UnseenCase> {};

// One of each shape kind over `shape`, inside the case's clip when it has one.
void paintEveryKind(UiPainter& p, const UiRectF& shape, bool clipped) {
  if (clipped) p.pushClip({100, 100, 200, 100});
  p.rect(shape, {1, 1, 1, 1});
  p.roundedRect(shape, 6.0f, UiPaint{{1, 1, 1, 1}});
  p.outline(shape, 2.0f, 6.0f, {1, 1, 1, 1});
  p.radialFill(shape, 0.6f, true, UiPaint{{1, 1, 1, 1}});
}

TEST_P(UiPainterUnseenTest, EveryShapeKindAgrees) {
  const UnseenCase& c = GetParam();
  // No window size is set, so the cases without a clip depend on the default size of a
  // RenderFrame.
  RenderFrame frame;
  UiPainter painter(frame);
  paintEveryKind(painter, c.shape, c.clipped);
  if (!c.kept) {
    EXPECT_TRUE(frame.uiIndices.empty());
    EXPECT_TRUE(frame.uiBatches.empty());
    return;
  }
  // Kept shapes are painted exactly as when nothing is left out: four shapes' worth.
  RenderFrame inside;
  UiPainter reference(inside);
  // The reference has the same width and height but lies fully in view, so an equal index count
  // means that no part of the kept shapes was dropped.
  paintEveryKind(reference, {0, 0, c.shape.w, c.shape.h}, false);
  EXPECT_EQ(frame.uiIndices.size(), inside.uiIndices.size());
}

// The clip spans x 100 to 300 and y 100 to 200. A shape starting at x = 300.5 is half a pixel
// outside and still kept, while one ending at x = 60 or starting at y = 230 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UiPainterUnseenTest,
    ::testing::Values(UnseenCase{"InsideTheClip", {150, 120, 40, 30}, true, true},
                      UnseenCase{"StraddlingTheClipsEdge", {280, 120, 40, 30}, true, true},
                      UnseenCase{"WithinAPixelOfTheClip", {300.5f, 120, 40, 30}, true, true},
                      UnseenCase{"LeftOfTheClip", {20, 120, 40, 30}, true, false},
                      UnseenCase{"BelowTheClip", {150, 230, 40, 30}, true, false},
                      UnseenCase{"OnTheWindow", {1250, 700, 40, 30}, false, true},
                      UnseenCase{"RightOfTheWindow", {1300, 100, 40, 30}, false, false},
                      UnseenCase{"AboveTheWindow", {100, -50, 40, 30}, false, false}),
    [](const ::testing::TestParamInfo<UnseenCase>& p) { return std::string(p.param.name); });

TEST_F(UiPainterTest, GlyphsBeyondTheClipAreLeftOut) {
  if (!painter.font().hasGlyphs()) GTEST_SKIP() << "DejaVu Sans is not installed";
  // "ab" at 24 px: the clip ends between the two glyphs, so only the first is painted.
  painter.text({0, 0, 200, 50}, "ab", TextStyle{24.0f}, {1, 1, 1, 1});
  ASSERT_EQ(frame.uiVertices.size(), 8u);
  // Vertex 1 belongs to the first glyph's quad and vertex 4 opens the second one, so their
  // midpoint falls between the two letters.
  const float between = 0.5f * (frame.uiVertices[1].position.x + frame.uiVertices[4].position.x);
  frame.clear();
  painter.begin(frame);
  // The 2 pixels taken off keep the second glyph clear of the margin of one pixel within which
  // shapes beyond a clip are still painted.
  painter.pushClip({0, 0, between - 2.0f, 50});
  painter.text({0, 0, 200, 50}, "ab", TextStyle{24.0f}, {1, 1, 1, 1});
  EXPECT_EQ(frame.uiVertices.size(), 4u);
  frame.clear();
  painter.begin(frame);
  painter.pushClip({300, 0, 50, 50});
  painter.text({0, 0, 200, 50}, "ab", TextStyle{24.0f}, {1, 1, 1, 1});
  EXPECT_TRUE(frame.uiBatches.empty());
}

// The inside of a rounded rectangle is not a fan from its centre: no inner triangle reaches the
// centre unless it spans the whole middle band.
TEST_F(UiPainterTest, RoundedRectInsideHasNoCentreFan) {
  painter.roundedRect({0, 0, 100, 60}, 20.0f, UiPaint{{1, 1, 1, 1}});
  int touchingCentre = 0;
  for (std::size_t i = 0; i < frame.uiIndices.size(); i += 3)
    for (std::size_t k = 0; k < 3; ++k)
      if (frame.uiVertices[frame.uiIndices[i + k]].position == glm::vec2(50, 30)) ++touchingCentre;
  // (50, 30) is the exact centre of the rect, where a fan would put its shared vertex.
  EXPECT_EQ(touchingCentre, 0);
  // Repeats the area check so that avoiding the centre cannot be achieved by leaving a hole there.
  EXPECT_NEAR(batchArea(frame, frame.uiBatches[0]), 6000.0f - (4.0f - 3.14159265f) * 400.0f, 30.0f);
}

TEST_F(UiPainterTest, BeginContinuesAfterWhatTheFrameHolds) {
  painter.rect({0, 0, 10, 10}, {1, 1, 1, 1});
  UiPainter second(frame);
  second.rect({0, 0, 10, 10}, {1, 1, 1, 1});
  ASSERT_EQ(frame.uiBatches.size(), 1u);
  EXPECT_EQ(frame.uiBatches[0].indexCount, 12u);
  // Index 6 is the first one of the second rect. It must be offset by the 4 vertices already in
  // the frame; starting again from 0 would draw the first rect twice.
  EXPECT_EQ(frame.uiIndices[6], 4u);
}

}  // namespace
}  // namespace bc
