/*
 * Round-trips a small picture through writePng and stb_image, then checks that bad sizes and paths
 * return false and leave a matching log line, with each test working in its own temporary folder.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"

namespace bc {
namespace {

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X characters in place, so folder can only be taken from the
    // pattern after the call.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/bc_png_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
};

TEST_F(PngWriterTest, WritesIntoNewFoldersAndReadsBackExactly) {
  const int w = 7, h = 5;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
  // 37 is odd, so the 105 bytes all differ (i = 7 gives 259 % 256 = 3), and a swapped channel, row
  // or pixel shows up.
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 37 % 256);
  std::string path = folder + "/shots/day one/frame.png";
  ASSERT_TRUE(writePng(path, w, h, rgb));

  int rw = 0, rh = 0, channels = 0;
  stbi_uc* back = stbi_load(path.c_str(), &rw, &rh, &channels, 3);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + rgb.size()), rgb);
  stbi_image_free(back);
}

TEST_F(PngWriterTest, RefusesBadInputWithALogLine) {
  // Twelve bytes are exactly 2x2 RGB, so the 2x2 cases can fail only on their path; 4x4 would need
  // 48.
  std::vector<std::uint8_t> rgb(12, 0);
  std::ofstream(folder + "/file") << "x";
  struct Case {
    std::string path;
    int w, h;
    const char* logged;
  } cases[] = {
      {folder + "/small.png", 4, 4, "the picture is 4x4 with 12 bytes"},
      {folder + "/zero.png", 0, 2, "the picture is 0x2"},
      {folder + "/file/under_a_file.png", 2, 2, "not written: cannot create"},
      {"", 2, 2, "no file name given"},
  };
  for (const Case& c : cases) {
    // Counting first keeps a line logged by an earlier case from satisfying this one.
    std::size_t before = Log::count();
    EXPECT_FALSE(writePng(c.path, c.w, c.h, rgb)) << c.path;
    EXPECT_TRUE(Log::containsSince(before, c.logged)) << c.path;
  }
}

}  // namespace
}  // namespace bc
