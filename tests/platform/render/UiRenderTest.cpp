// UI painted with UiPainter and drawn by the GLES 3 renderer; checks probe pixels.
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "platform/render/UiPainter.h"

namespace bc::test {
namespace {

const glm::vec4 kPanel{0.10f, 0.20f, 0.40f, 1.0f};
const glm::vec4 kButton{0.95f, 0.60f, 0.10f, 1.0f};
const glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

class UiRenderTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so without this
    // check the setup here would carry on regardless.
    if (IsSkipped() || HasFatalFailure()) return;
    // A black world behind the UI.
    CameraPass& pass = frame.addCamera();
    pass.clearColor = {0, 0, 0, 1};
    pass.drawSky = false;
    // The painter is default constructed and gets its frame only here, so the tests can paint
    // straight away.
    painter.begin(frame);
  }
  UiPainter painter;
};

glm::vec3 rgb(const glm::vec4& c) { return glm::vec3(c); }

TEST_F(UiRenderTest, PanelWithRoundedButtonInOneDraw) {
  painter.roundedRect({20, 20, 280, 200}, 12.0f, UiPaint{kPanel});
  painter.roundedRect({60, 80, 200, 60}, 24.0f, UiPaint{kButton});
  painter.outline({60, 80, 200, 60}, 3.0f, 24.0f, {1, 1, 1, 1});
  Picture p = draw();
  keep(p, "ui_panel");
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
  EXPECT_LT(distance(p.at(160, 110), rgb(kButton)), 0.03f) << "button middle";
  // The pixel lies inside the button's box but about 30 from the centre of its corner arc at (84,
  // 104), beyond the radius of 24, so the panel painted earlier shows through.
  EXPECT_LT(distance(p.at(62, 82), rgb(kPanel)), 0.03f) << "the button's rounded-off corner shows the panel";
  EXPECT_GT(brightness(p.at(160, 81)), 0.9f) << "its white border";
  EXPECT_LT(distance(p.at(21, 21), {0, 0, 0}), 0.05f) << "the panel's own corner is rounded too";
  EXPECT_LT(distance(p.at(40, 200), rgb(kPanel)), 0.03f);
}

TEST_F(UiRenderTest, TextPixelsStayInsideTheTextBox) {
  ASSERT_TRUE(painter.font().hasGlyphs()) << "DejaVu Sans is not installed";
  TextStyle style{32.0f};
  style.alignX = TextAlignX::Center;
  style.alignY = TextAlignY::Middle;
  const char* text = "Brinecast";
  glm::vec2 size = painter.font().measure(text, style);
  // Centres the measured text on (160, 120) with 4 pixels to spare on each side, so a soft glyph
  // edge does not count as a spill.
  UiRectF box{160.0f - size.x * 0.5f - 4.0f, 120.0f - size.y * 0.5f - 4.0f, size.x + 8.0f, size.y + 8.0f};
  painter.text(box, text, style, kTextColor);
  Picture p = draw();
  keep(p, "ui_text");
  int inside = 0, outside = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      bool isText = brightness(p.at(x, y)) > 0.5f;
      // Tests the centre of the pixel, half a pixel in from its corner.
      bool inBox = box.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      (inBox ? inside : outside) += isText;
    }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
}

TEST_F(UiRenderTest, TextIsSharpAtSmallAndLargeSizes) {
  ASSERT_TRUE(painter.font().hasGlyphs()) << "DejaVu Sans is not installed";
  // A bar of 'l' strokes: crisp text has fully lit stroke pixels with dark pixels between.
  for (float size : {14.0f, 96.0f}) {
    // Empties only the UI lists, so the black camera pass from SetUp survives into the second
    // size. The painter then has to begin again on the emptied frame.
    frame.uiVertices.clear();
    frame.uiIndices.clear();
    frame.uiBatches.clear();
    painter.begin(frame);
    painter.text({10, 10, 300, 200}, size < 50 ? "l l l l l l l l" : "l l", TextStyle{size}, kTextColor);
    Picture p = draw();
    int full = 0, partial = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        float b = brightness(p.at(x, y));
        full += b > 0.9f;
        partial += b > 0.1f && b <= 0.9f;
      }
    EXPECT_GT(full, 0) << size;
    // Edges are anti-aliased over about a pixel, not smeared.
    EXPECT_LT(partial, full + static_cast<int>(size) * 8) << size;
  }
}

// The rect is centred on (160, 120), so the probes at x = 190 and x = 130 lie 30 pixels to either
// side of the dividing line.
TEST_F(UiRenderTest, HalfRadialFillCoversTheRightHalf) {
  painter.radialFill({100, 60, 120, 120}, 0.5f, true, UiPaint{kButton});
  Picture p = draw();
  keep(p, "ui_radial");
  EXPECT_LT(distance(p.at(190, 120), rgb(kButton)), 0.03f) << "right half";
  EXPECT_LT(distance(p.at(190, 70), rgb(kButton)), 0.03f) << "upper right";
  EXPECT_LT(distance(p.at(130, 120), {0, 0, 0}), 0.03f) << "left half empty";
  EXPECT_LT(distance(p.at(130, 170), {0, 0, 0}), 0.03f) << "lower left empty";
}

TEST_F(UiRenderTest, SliderFromRects) {
  const UiRectF track{40, 110, 240, 20};
  const float value = 0.25f;
  const glm::vec4 trackColor{0.3f, 0.3f, 0.3f, 1.0f}, fillColor{0.1f, 0.8f, 0.2f, 1.0f}, handleColor{1, 1, 1, 1};
  // Later shapes cover earlier ones, so the track must come first, then the fill, then the handle.
  painter.roundedRect(track, 10.0f, UiPaint{trackColor});
  painter.horizontalFill(track, value, false, UiPaint{fillColor});
  // 40 + 240 * 0.25 puts the handle's centre at x = 100, so it covers 85 to 115. The probes at x =
  // 60 and x = 240 avoid it and see only the fill and the bare track.
  float handleX = track.x + track.w * value;
  painter.roundedRect({handleX - 15, 100, 30, 40}, 8.0f, UiPaint{handleColor});
  Picture p = draw();
  keep(p, "ui_slider");
  EXPECT_LT(distance(p.at(track.x + 20, 120), rgb(fillColor)), 0.03f);
  EXPECT_LT(distance(p.at(track.x + 200, 120), rgb(trackColor)), 0.03f);
  EXPECT_LT(distance(p.at(static_cast<int>(handleX), 104), rgb(handleColor)), 0.03f);
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
}

TEST_F(UiRenderTest, ClipsCutDrawingAndPicturesSample) {
  Texture checker(2, 1);
  // With linear filtering the two colours would blend between the texel centres, at x = 110 and x
  // = 210 on screen, and the probe at x = 200 would no longer be pure blue.
  checker.linearFilter = false;
  // Left texel red, right texel blue: the picture's u runs left to right.
  std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::copy(px, px + 8, checker.pixels().begin());
  checker.markChanged();
  // The picture spans x 60 to 260 but the clip ends at 220, so the probe at x = 240 is black only
  // if the clip works.
  painter.pushClip({0, 0, 220, 240});
  painter.rect({60, 60, 200, 100}, UiPaint{{1, 1, 1, 1}, &checker});
  painter.popClip();
  Picture p = draw();
  EXPECT_LT(distance(p.at(100, 110), {1, 0, 0}), 0.03f);
  EXPECT_LT(distance(p.at(200, 110), {0, 0, 1}), 0.03f);
  EXPECT_LT(distance(p.at(240, 110), {0, 0, 0}), 0.03f) << "clipped away";
}

}  // namespace
}  // namespace bc::test
