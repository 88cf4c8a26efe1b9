// A picture painted on use: nothing is painted until its size or pixels are asked for, and then
// it is what the painter made.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Texture.h"

namespace {

// Pixels are four bytes each. Only green and blue are zeroed, so the red result relies on a new
// texture starting with its red bytes at 255.
bc::TexturePtr redPicture(int width, int height) {
  auto t = std::make_shared<bc::Texture>(width, height);
  for (std::size_t i = 0; i < t->pixels().size(); i += 4) t->pixels()[i + 1] = t->pixels()[i + 2] = 0;
  return t;
}

TEST(TexturePaintedOnUse, PaintsOnceWhenFirstAskedAndHoldsThePainting) {
  int paints = 0;
  bc::TexturePtr t = bc::Texture::paintedOnUse("Red", [&paints] {
    ++paints;
    return redPicture(3, 2);
  });
  // This has to come before the first width() or pixels() call, since either one triggers the
  // painting.
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(t->name, "Red");
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(t->height(), 2);
  ASSERT_EQ(t->pixels().size(), 3u * 2u * 4u);
  EXPECT_EQ(t->pixels()[0], 255);
  EXPECT_EQ(t->pixels()[1], 0);
  EXPECT_EQ(paints, 1);
}

// Enters through pixels() instead of width(), so both ways in are shown to trigger the painting.
TEST(TexturePaintedOnUse, AsksForPixelsFirstToo) {
  bc::TexturePtr t = bc::Texture::paintedOnUse("Red", [] { return redPicture(4, 4); });
  EXPECT_EQ(t->pixels().size(), 4u * 4u * 4u);
  EXPECT_EQ(t->width(), 4);
}

// A painter that returns null still leaves a usable 1 by 1 texture, so callers need not handle an
// empty one.
TEST(TexturePaintedOnUse, NothingPaintedIsOneWhitePixel) {
  bc::TexturePtr t = bc::Texture::paintedOnUse("Nothing", [] { return bc::TexturePtr(); });
  EXPECT_EQ(t->width(), 1);
  EXPECT_EQ(t->height(), 1);
  EXPECT_EQ(t->pixels(), (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

}  // namespace
