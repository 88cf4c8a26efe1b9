/*
 * Checks how settings are layered: built-in defaults first, then the content folder's
 * settings.json, then the one in the data folder. A later layer replaces only the keys it names
 * with usable values. Problems do not stop the load; they are written to the log, so the tests
 * compare both the resulting Settings and the lines logged since a mark taken just before.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/services/Settings.h"

namespace bc {
namespace {

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  test::TempFolder content;
  test::TempFolder data;
};

TEST_F(SettingsTest, TheShippedFileHoldsTheBuiltInDefaults) {
  const std::size_t logged = Log::count();
  const Settings loaded = loadSettings(std::filesystem::path(BC_SOURCE_DIR) / "src" / "content", data.path());
  // The data folder is empty here, so this also shows that having no override file is normal and
  // not logged. The message is built only on failure, when the log has a last line to show.
  EXPECT_EQ(Log::count(), logged) << Log::lines().back();
  // Ties the shipped file to the defaults in the code: a change to one needs the same change in
  // the other.
  EXPECT_TRUE(loaded == Settings{});
  EXPECT_EQ(loaded.storeLink, "market://details?id=com.brinecast.game");
  EXPECT_NE(loaded.shareText.find("/store/apps/details?id=com.brinecast.game"), std::string::npos);
  EXPECT_EQ(loaded.houseVideoSeconds, 15.0);
}

TEST_F(SettingsTest, TheDataFolderFileOverridesTheContentFile) {
  test::writeText(content / "settings.json", R"({"leaderboardId": "from_content", "bannerHeightPixels": 90})");
  test::writeText(
      data / "settings.json",
      R"({"leaderboardId": "from_data", "forceOffline": true, "remoteConfigAddress": "file:///tmp/r.json"})");
  const Settings loaded = loadSettings(content.path(), data.path());
  EXPECT_EQ(loaded.leaderboardId, "from_data");
  // The data file does not name this key, so the content file's 90 shows through; storeLink, named
  // in neither, keeps its default.
  EXPECT_EQ(loaded.bannerHeightPixels, 90.0);
  EXPECT_TRUE(loaded.forceOffline);
  EXPECT_EQ(loaded.remoteConfigAddress, "file:///tmp/r.json");
  EXPECT_EQ(loaded.storeLink, Settings{}.storeLink);
}

TEST_F(SettingsTest, ABadFileOrValueIsLoggedAndTheEarlierValueKept) {
  struct Case {
    const char* text;
    const char* logged;       // what the log line must hold besides the file name
    bool leaderboardApplied;  // the valid "leaderboardId" beside the bad value
  };
  // The first two texts are unusable as a whole, so nothing in them applies. In the others one
  // entry is bad and the leaderboard beside it still counts. The misspelt key in the last case is
  // deliberate.
  const Case cases[] = {
      {"{ \"leaderboardId\": ", "is not valid JSON", false},
      {"[\"leaderboardId\"]", "must hold a JSON object", false},
      {R"({"leaderboardId": "board", "showFps": "yes"})", "\"showFps\" must be true or false", true},
      {R"({"leaderboardId": "board", "bannerHeightPixels": "tall"})", "\"bannerHeightPixels\" must be a number", true},
      {R"({"leaderboardId": "board", "bannerHeightPixels": -1})", "\"bannerHeightPixels\" must be 0 or more", true},
      {R"({"leaderboardId": "board", "houseVideoSeconds": 0})", "\"houseVideoSeconds\" must be more than 0", true},
      {R"({"leaderboardId": "board", "storeLink": 7})", "\"storeLink\" must be text", true},
      {R"({"leaderboardId": "board", "frameRateCap": -30})", "\"frameRateCap\" must be 0 or more", true},
      {R"({"leaderboardId": "board", "vsync": "off"})", "\"vsync\" must be true or false", true},
      {R"({"leaderboardId": "board", "leaderbordId": "typo"})", "unknown key \"leaderbordId\"", true},
  };
  // A valid, empty content file logs nothing. Without it, its absence would add a line of its own
  // and upset the count of exactly one per case.
  test::writeText(content / "settings.json", "{}");
  const std::string file = data / "settings.json";
  for (const Case& c : cases) {
    test::writeText(file, c.text);
    const std::size_t logged = Log::count();
    const Settings loaded = loadSettings(content.path(), data.path());
    ASSERT_EQ(Log::count(), logged + 1) << c.text;
    EXPECT_NE(Log::lines().back().find(file), std::string::npos) << Log::lines().back();
    EXPECT_NE(Log::lines().back().find(c.logged), std::string::npos) << Log::lines().back();
    // Comparing the whole struct also catches a bad value that was logged but applied all the
    // same, such as a banner height of -1.
    Settings expected;
    if (c.leaderboardApplied) expected.leaderboardId = "board";
    EXPECT_TRUE(loaded == expected) << c.text;
  }
}

TEST_F(SettingsTest, AFolderNamedLikeTheFileIsReportedAsAFolder) {
  test::writeText(content / "settings.json", R"({"leaderboardId": "from_content"})");
  // A folder can exist under the file's name yet yield no text, which a parser would report as
  // JSON that ends too early. The checks below want the real cause named instead.
  std::filesystem::create_directory(data / "settings.json");
  const std::size_t logged = Log::count();
  const Settings loaded = loadSettings(content.path(), data.path());
  EXPECT_EQ(loaded.leaderboardId, "from_content");
  EXPECT_TRUE(Log::containsSince(logged, data / "settings.json" + " is not a regular file (a folder)"));
  EXPECT_FALSE(Log::containsSince(logged, "unexpected end of input"));
}

TEST_F(SettingsTest, AMissingContentFileIsLoggedAndTheBuiltInDefaultsServe) {
  const std::size_t logged = Log::count();
  EXPECT_TRUE(loadSettings(content.path(), data.path()) == Settings{});
  // Unlike the data folder's file, the content file is expected to exist, so its absence is logged
  // even though the defaults suffice.
  EXPECT_TRUE(Log::containsSince(logged, "settings.json cannot be opened"));
}

}  // namespace
}  // namespace bc
