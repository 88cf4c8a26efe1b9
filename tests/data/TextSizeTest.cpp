// The text size option: stored as a percent, read back on the next start, applied to every text
// at once, and a stored value the game does not offer falls back to 100 % with a log line.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayOptions.h"
#include "data/SaveCode.h"
#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/render/UiDraw.h"

namespace brine {
namespace {

struct TextSizeTest : ::testing::Test {
  void SetUp() override {
    bc::Log::setEcho(false);
    bc::Log::clear();
    bc::Prefs::resetMemory();
  }
  void TearDown() override {
    bc::Prefs::resetMemory();
    PlayOptions::reload();
  }
  static bool logged(const std::string& text) {
    for (const std::string& line : bc::Log::lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(TextSizeTest, AStoredSizeHoldsForEveryTextAndComesBackOnReload) {
  for (int percent : kTextSizes) {
    SCOPED_TRACE(percent);
    PlayOptions::storeTextSize(percent);
    EXPECT_EQ(bc::Prefs::getInt(Utility::TEXT_SIZE, 0), percent);
    EXPECT_FLOAT_EQ(bc::textScale(), static_cast<float>(percent) / 100.0f);
    bc::setTextScale(1.0f);  // as a fresh start would have it
    PlayOptions::reload();
    EXPECT_EQ(PlayOptions::current().textSize, percent);
    EXPECT_FLOAT_EQ(bc::textScale(), static_cast<float>(percent) / 100.0f);
  }
}

TEST_F(TextSizeTest, AnUnofferedSizeIsReadAsTheDesignedSizeAndSaysSo) {
  struct Case {
    int stored;
    bool logs;
  };
  for (const Case& c : {Case{0, true}, Case{117, true}, Case{200, true}, Case{-5, true}}) {
    SCOPED_TRACE(c.stored);
    bc::Log::clear();
    bc::Prefs::setInt(Utility::TEXT_SIZE, c.stored);
    PlayOptions::reload();
    EXPECT_EQ(PlayOptions::current().textSize, 100);
    EXPECT_FLOAT_EQ(bc::textScale(), 1.0f);
    EXPECT_EQ(logged("Text size " + std::to_string(c.stored) + " % is not offered"), c.logs);
  }
  // No stored value: the designed size, nothing to say.
  bc::Prefs::resetMemory();
  bc::Log::clear();
  PlayOptions::reload();
  EXPECT_EQ(PlayOptions::current().textSize, 100);
  EXPECT_FALSE(logged("Text size"));
}

TEST_F(TextSizeTest, EachPressTakesTheNextSizeRoundToTheFirst) {
  EXPECT_EQ(PlayOptions::nextTextSize(100), 125);
  EXPECT_EQ(PlayOptions::nextTextSize(125), 150);
  EXPECT_EQ(PlayOptions::nextTextSize(150), 100);
  EXPECT_EQ(PlayOptions::nextTextSize(117), 100);
}

TEST_F(TextSizeTest, ASaveCodeCarriesTheOfferedRangeOnly) {
  EXPECT_EQ(saveEntryProblem(Utility::TEXT_SIZE, 150), "");
  EXPECT_EQ(saveEntryProblem(Utility::TEXT_SIZE, 100), "");
  EXPECT_NE(saveEntryProblem(Utility::TEXT_SIZE, 300), "");
  EXPECT_NE(saveEntryProblem(Utility::TEXT_SIZE, std::string("big")), "");
}

}  // namespace
}  // namespace brine
