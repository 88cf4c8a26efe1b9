/*
 * Checks how text is measured, wrapped, aligned and laid out as glyph quads, and how a font loads
 * its faces, falls back and uses its disk cache. The fixture tests read one shared font and skip
 * when it has no glyphs. The loading tests build fonts of their own, so a missing file or damaged
 * cache entry stays out of the shared font. Sizes are compared with ratios, line heights or
 * another font's results instead of recorded pixel values, and failed loads are checked through
 * the lines added to the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Font.h"

namespace bc {
namespace {

// A skip raised in SetUp keeps the test body from running, so the bodies may use the atlas and
// expect real glyph widths.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Font::shared().hasGlyphs()) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  const Font& font = Font::shared();
};

TEST_F(FontTest, AtlasHoldsTheWhiteBlockAndGlyphs) {
  const Texture& atlas = *font.atlas();
  ASSERT_EQ(atlas.pixels().size(), static_cast<std::size_t>(atlas.width()) * atlas.height() * 4);
  glm::vec2 uv = font.whiteUv();
  auto x = static_cast<std::size_t>(uv.x * static_cast<float>(atlas.width()));
  auto y = static_cast<std::size_t>(uv.y * static_cast<float>(atlas.height()));
  // Four bytes a texel, rows one after another, alpha last: in an atlas 512 wide, texel (2, 1) has
  // its alpha at (512 + 2) * 4 + 3 = 2059.
  EXPECT_EQ(atlas.pixels()[(y * static_cast<std::size_t>(atlas.width()) + x) * 4 + 3], 255);
  std::size_t covered = 0;
  // Starts at the first alpha byte and steps a texel at a time; a comparison adds 0 or 1, so this
  // counts the texels more than half covered.
  for (std::size_t i = 3; i < atlas.pixels().size(); i += 4) covered += atlas.pixels()[i] > 128;
  EXPECT_GT(covered, 10000u);
}

TEST_F(FontTest, MeasureGrowsWithSizeAndLength) {
  TextStyle small{14.0f}, large{96.0f};
  glm::vec2 a = font.measure("Brinecast", small), b = font.measure("Brinecast", large);
  EXPECT_GT(a.x, 40.0f);
  // Width must scale with size: 96 / 14 is about 6.857, and the measured ratio may be off by 0.05.
  EXPECT_NEAR(b.x / a.x, 96.0f / 14.0f, 0.05f);
  EXPECT_NEAR(a.y, font.lineHeight(small), 1e-3f);
  EXPECT_GT(font.measure("Brinecast!", small).x, a.x);
  // Empty text has no height either, not the height of one line.
  EXPECT_EQ(font.measure("", small), glm::vec2(0.0f));
  TextStyle bold = small;
  bold.style = FontStyle::Bold;
  EXPECT_GT(font.measure("Brinecast", bold).x, a.x);
}

TEST_F(FontTest, LinesBreakAtNewlinesAndWhenWrapping) {
  TextStyle style{20.0f};
  float line = font.lineHeight(style);
  EXPECT_NEAR(font.measure("one\ntwo", style).y, 2 * line, 1e-3f);
  // A newline at the end opens a second, empty line, which counts towards the height.
  EXPECT_NEAR(font.measure("one\n", style).y, 2 * line, 1e-3f);

  const char* sentence = "Catch three mackerel with the golden lure before the tide turns";
  float width = font.measure(sentence, style).x;
  style.wrap = true;
  glm::vec2 wrapped = font.measure(sentence, style, width / 3.0f);
  EXPECT_LE(wrapped.x, width / 3.0f + 0.5f);
  // No line may be wider than a third of the sentence, so it takes at least three of them.
  EXPECT_GE(wrapped.y, 3 * line - 1e-3f);
  // A word longer than the width still fits, broken inside.
  EXPECT_LE(font.measure("Supercalifragilistic", style, 60.0f).x, 60.5f);
  style.wrap = false;
  style.lineSpacing = 1.5f;
  // Line spacing multiplies the line height: 2 lines * 1.5 = 3 line heights.
  EXPECT_NEAR(font.measure("one\ntwo", style).y, 3 * line, 1e-3f);
}

struct AlignCase {
  TextAlignX x;
  TextAlignY y;
  float expectLeft;  // fraction of the free width left of the text
  float expectTop;   // fraction of the free height above the text
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AlignCase; failures then show the two alignments instead of raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << "x " << static_cast<int>(c.x) << ", y " << static_cast<int>(c.y);
}

class FontAlignTest : public FontTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FontAlignTest, TextSitsWhereItsAlignmentSays) {
  const AlignCase& c = GetParam();
  TextStyle style{24.0f};
  style.alignX = c.x;
  style.alignY = c.y;
  glm::vec2 origin(100, 50), box(400, 200);
  glm::vec2 size = font.measure("Hello", style);
  std::vector<GlyphQuad> quads;
  font.layout("Hello", origin, box, style, quads);
  ASSERT_EQ(quads.size(), 5u);
  float left = quads.front().min.x - origin.x;
  float top = quads.front().min.y - origin.y;  // the H's top is near the line's top
  EXPECT_NEAR(left, c.expectLeft * (box.x - size.x), 3.0f);
  // Half of what the line has beyond the font size sits above the letters. If the text measures 28
  // high, Middle expects 0.5 * (200 - 28) + 2 = 88. The wide tolerance covers the gap between the
  // line's top and the H's.
  EXPECT_NEAR(top, c.expectTop * (box.y - size.y) + (size.y - 24.0f) * 0.5f, 8.0f);
  for (const GlyphQuad& q : quads) {
    EXPECT_LT(q.min.x, q.max.x);
    EXPECT_LT(q.uvMin.x, q.uvMax.x);
  }
}

INSTANTIATE_TEST_SUITE_P(Anchors, FontAlignTest,
                         ::testing::Values(AlignCase{TextAlignX::Left, TextAlignY::Top, 0.0f, 0.0f},
                                           AlignCase{TextAlignX::Center, TextAlignY::Middle, 0.5f, 0.5f},
                                           AlignCase{TextAlignX::Right, TextAlignY::Bottom, 1.0f, 1.0f}));

TEST_F(FontTest, OddBytesAndUnknownLettersStillDraw) {
  TextStyle style{20.0f};
  std::vector<GlyphQuad> quads;
  // Ten characters, three of them spaces, which give no quad: seven are left.
  font.layout("caf\xc3\xa9 \xe2\x80\x94 \xe4\xb8\x80 \xff", {0, 0}, {500, 50}, style, quads);
  EXPECT_EQ(quads.size(), 7u);  // c a f é, the dash, '?' for the CJK letter, ÿ read as Latin-1
  std::size_t pos = 0;
  // The low five bits of C3 and the low six of A9 join up: 3 * 64 + 0x29 = 0xE9, and both bytes
  // are consumed.
  EXPECT_EQ(decodeUtf8("\xc3\xa9", pos), 0xE9u);
  EXPECT_EQ(pos, 2u);
  pos = 0;
  // The lone lead byte comes back as its own value and still moves the position on by one, so a
  // loop over the text does not get stuck.
  EXPECT_EQ(decodeUtf8("\xc3", pos), 0xC3u);  // cut short
  EXPECT_EQ(pos, 1u);
}

TEST_F(FontTest, FitSizeShrinksLongTextToItsBox) {
  TextStyle style{48.0f};
  glm::vec2 box(200, 60);
  EXPECT_FLOAT_EQ(font.fitSize("OK", box, style, 10.0f), 48.0f);
  float fitted = font.fitSize("A much longer label than fits", box, style, 10.0f);
  EXPECT_LT(fitted, 48.0f);
  // fitSize returns a size; it has to be put into the style before measuring with it.
  style.size = fitted;
  EXPECT_LE(font.measure("A much longer label than fits", style).x, box.x + 0.5f);
}

TEST(FontMissing, MissingFileLogsAndDrawsNothing) {
  Font font;
  // Taken before the load, so that a like line logged earlier in the process cannot satisfy the
  // check.
  std::size_t before = Log::count();
  EXPECT_FALSE(font.load("/nonexistent/NoSuchFont.ttf", ""));
  EXPECT_TRUE(Log::containsSince(before, "Font /nonexistent/NoSuchFont.ttf cannot be read"));
  EXPECT_FALSE(font.hasGlyphs());
  std::vector<GlyphQuad> quads;
  font.layout("Hello", {0, 0}, {100, 100}, TextStyle{}, quads);
  EXPECT_TRUE(quads.empty());
  EXPECT_EQ(font.measure("Hello", TextStyle{}), glm::vec2(0.0f));
  ASSERT_TRUE(font.atlas());  // solid colour still has its white block
  EXPECT_EQ(font.atlas()->pixels()[3], 255);
}

// Titles and buttons draw in a face of their own; without its file they draw in the body
// font's bold face, and the log says so.
TEST(FontDisplay, TheDisplayFaceIsItsOwnAndFallsBackToTheBoldBodyFace) {
  if (!Font::shared().hasGlyphs()) GTEST_SKIP() << "DejaVu Sans is not installed";
  if (!std::filesystem::exists(Font::kDisplayPath)) GTEST_SKIP() << "Comfortaa is not installed";
  Log::setEcho(false);
  const TextStyle display{30.0f, FontStyle::Display}, bold{30.0f, FontStyle::Bold};
  const Font& shared = Font::shared();
  EXPECT_TRUE(shared.hasDisplayFace());
  EXPECT_NE(shared.measure("CONTINUE", display), shared.measure("CONTINUE", bold));

  Font without;
  const std::size_t before = Log::count();
  // Losing the display face alone does not fail the load.
  ASSERT_TRUE(without.load(Font::kRegularPath, Font::kBoldPath, "/nonexistent/NoSuchDisplay.ttf"));
  EXPECT_TRUE(Log::containsSince(before,
                                 "Font /nonexistent/NoSuchDisplay.ttf cannot be read; titles and buttons use the body font"));
  EXPECT_FALSE(without.hasDisplayFace());
  // Compared exactly: both go through the same bold file at the same size.
  EXPECT_EQ(without.measure("CONTINUE", display), shared.measure("CONTINUE", bold));
  std::vector<GlyphQuad> quads;
  without.layout("OK", {0, 0}, {100, 40}, display, quads);
  EXPECT_EQ(quads.size(), 2u);
}

}  // namespace
}  // namespace bc

namespace bc {
namespace {

// A second load reads the glyphs from the disk cache and gives the same atlas; a damaged entry
// is baked again, said once, and the atlas is still the same.
TEST(FontCache, ACachedOrRebakedAtlasIsTheBakedOne) {
  if (!Font::shared().hasGlyphs()) GTEST_SKIP() << "DejaVu Sans is not installed";
  // The process id keeps test runs going on at the same time out of one another's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bc-font-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Has to be set before the first load, which writes its cache file there.
  setenv("BRINECAST_CACHE_DIR", dir.c_str(), 1);
  Log::setEcho(false);
  Font baked, cached, rebaked;
  ASSERT_TRUE(baked.load(Font::kRegularPath, Font::kBoldPath, Font::kDisplayPath));
  ASSERT_TRUE(std::filesystem::exists(dir / "glyph-atlas.bin"));
  ASSERT_TRUE(cached.load(Font::kRegularPath, Font::kBoldPath, Font::kDisplayPath));
  EXPECT_EQ(cached.atlas()->pixels(), baked.atlas()->pixels());
  EXPECT_EQ(cached.measure("Brinecast", TextStyle{30.0f}), baked.measure("Brinecast", TextStyle{30.0f}));
  const TextStyle title{30.0f, FontStyle::Display};
  EXPECT_EQ(cached.measure("Brinecast", title), baked.measure("Brinecast", title));

  {
    // Opened for reading and writing so the contents are kept, not truncated. The block closes the
    // stream, which flushes the changed byte before the next load reads the file.
    std::fstream f(dir / "glyph-atlas.bin", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f.put('\x7f');
  }
  const std::size_t logged = Log::count();
  ASSERT_TRUE(rebaked.load(Font::kRegularPath, Font::kBoldPath, Font::kDisplayPath));
  EXPECT_TRUE(Log::containsSince(logged, "Font cache entry is damaged"));
  EXPECT_EQ(rebaked.atlas()->pixels(), baked.atlas()->pixels());
  unsetenv("BRINECAST_CACHE_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bc
