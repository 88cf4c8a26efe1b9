/*
 * Checks that the level table loads completely or not at all. The shipped file is loaded as it
 * stands, then parsed as JSON, damaged in one place and loaded again from text or from a scratch
 * folder. A refused load must return an error that names the source, the entry and the field, so
 * the expected messages here are tied to the loader's wording. Finding the content folder and
 * logging a missing file are covered as well.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "RealTable.h"
#include "data/LevelTable.h"
#include "platform/core/Log.h"

namespace brine {
namespace {

using Json = nlohmann::json;

// A folder of this process's own, so parallel runs do not meet.
std::filesystem::path scratchFolder(const char* name) {
  // Only builds the path and creates nothing. Tests that need the folder create and remove it
  // themselves, and the missing-file test depends on it not being there.
  return std::filesystem::temp_directory_path() /
         (std::string("brinecast-") + name + "-" + std::to_string(::getpid()));
}

TEST(LevelTable, ShippedFileLoadsWhole) {
  // Reads the content folder of the source tree, so an edit to the shipped table is tested
  // directly.
  const LoadResult<GameTable> result = loadGameTable(sourceContentFolder());
  ASSERT_TRUE(result.ok()) << result.error();
  const GameTable& table = result.value();
  // An ASSERT, because the checks below index the list up to 20.
  ASSERT_EQ(table.levels.size(), 21u);
  for (std::size_t i = 0; i < table.levels.size(); ++i)
    EXPECT_EQ(table.levels[i].levelnumber, static_cast<int32_t>(i) + 1);
  EXPECT_EQ(table.rodPrices.size(), 20u);
  EXPECT_EQ(table.baitPrices.size(), 13u);
  EXPECT_EQ(table.tutorialTexts.size(), 7u);
  // Level numbers count from 1, so 0 and 22 lie just outside the 21 levels and give a null pointer
  // that callers have to check.
  EXPECT_EQ(table.level(0), nullptr);
  EXPECT_EQ(table.level(22), nullptr);
  // Comparing addresses shows that level() points into the table itself. Number 21 is index 20,
  // and the pointer lives no longer than the table.
  EXPECT_EQ(table.level(21), &table.levels[20]);
  // Fields the file leaves out start as a fresh working copy expects.
  for (const LevelObjective& level : table.levels) {
    // Status, caught count and underwater flag record progress during play. A value left over in
    // the table would be carried into the copies made from it.
    EXPECT_TRUE(level.levelstatus.empty());
    for (const ObjectiveTask& task : level.allTask) {
      EXPECT_EQ(task.collectedFish, 0);
      EXPECT_FALSE(task.underwaterStatus);
    }
  }
}

TEST(LevelTable, NamedPricesLandAtTheirEnumerationIndex) {
  // Built from the shipped file so that only the prices differ.
  Json root = Json::parse(test::realTableText());
  // Json keeps object keys sorted by name, so the dumped text lists GIANT_ROD ninth, after
  // FIXTURES_ROD. A loader that filled prices by position would put 777 at index 8, while the
  // enumeration value is 13.
  root["rodPrices"]["GIANT_ROD"] = 777;
  // CRAW has value 6 in the bait enumeration, which is the index checked below.
  root["baitPrices"]["CRAW"] = 31;
  const LoadResult<GameTable> result = loadGameTableFromString(root.dump());
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result.value().rodPrices[13], 777);
  EXPECT_EQ(result.value().rodPrice(FishingRod::GIANT_ROD), 777);
  EXPECT_EQ(result.value().baitPrices[6], 31);
  EXPECT_EQ(result.value().baitPrice(BiatType::CRAW), 31);
}

TEST(LevelTable, MissingFileIsOneLoggedLineAndNoTable) {
  // This folder is never created, so the load fails on opening the file and not on its content.
  const std::filesystem::path nowhere = scratchFolder("no-such-folder");
  // The log is shared by the whole process. Taking its count first limits the checks below to
  // lines written by this load.
  const std::size_t before = bc::Log::count();
  const LoadResult<GameTable> result = loadGameTable(nowhere);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error().find("levels.json"), std::string::npos) << result.error();
  EXPECT_EQ(bc::Log::count(), before + 1);
  // The logged line must contain the very text returned to the caller, so the log and the error
  // tell the same story.
  EXPECT_TRUE(bc::Log::containsSince(before, result.error()));
}

TEST(LevelTable, ContentFolderIsTheFirstCandidateHoldingTheTable) {
  const std::filesystem::path empty = scratchFolder("empty-content");
  std::filesystem::create_directories(empty);
  // The first folder exists but holds no table, so existence alone must not be enough to be
  // chosen. The empty folder at the end makes a search that simply takes the last candidate fail
  // too.
  const std::vector<std::filesystem::path> candidates = {empty, sourceContentFolder(), empty};
  EXPECT_EQ(findContentFolder(candidates), sourceContentFolder());
  const std::vector<std::filesystem::path> none = {empty};
  EXPECT_EQ(findContentFolder(none), std::nullopt);
  // The checks above are all EXPECT, which carry on after a failure, so the folder is removed
  // either way.
  std::filesystem::remove_all(empty);
}

// One way to damage the shipped table, with the pieces of text the refusal must contain. Entry and
// field are searched for as substrings, and field includes the quotation marks that the message
// puts around a name.
struct BrokenVariant {
  const char* name;
  // Edits the parsed document in place, so it must be given a copy that no other variant uses.
  std::function<void(Json&)> breakIt;
  const char* entry;  // empty when the problem is not tied to one entry
  const char* field;
};

// Takes the level number as players count it and turns it into a list index: level 6 is levels[5].
// The number must be one that exists, since indexing a Json list does not report a wrong index as
// an error. The reference points into root and should be used before the list changes.
Json& level(Json& root, int number) { return root["levels"][static_cast<std::size_t>(number - 1)]; }
// Mixes two ways of counting: number starts at 1, index at 0. So task(r, 2, 1) is
// levels[1].allTask[1], which the message calls level 2, task 2.
Json& task(Json& root, int number, int index) {
  return level(root, number)["allTask"][static_cast<std::size_t>(index)];
}

TEST(LevelTable, BrokenFilesAreRefusedNamingEntryAndField) {
  // One variant a line, read as a table.
  // clang-format off
  const std::vector<BrokenVariant> variants = {
      {"level missing", [](Json& r) { r["levels"].erase(20); }, "top level", "\"levels\""},
      {"levels not a list", [](Json& r) { r["levels"] = Json::object(); }, "top level", "\"levels\""},
      {"level out of place", [](Json& r) { level(r, 6)["levelnumber"] = 7; }, "levels[5] (level 6)", "\"levelnumber\""},
      {"playable level without tasks", [](Json& r) { level(r, 5)["allTask"] = Json::array(); }, "levels[4] (level 5)", "\"allTask\""},
      {"playable level with nothing to catch", [](Json& r) { task(r, 1, 0)["totalFish"] = 0; }, "levels[0] (level 1)", "\"allTask\""},
      {"too many tasks", [](Json& r) { const Json extra = task(r, 20, 0); for (int i = 0; i < 2; ++i) level(r, 20)["allTask"].push_back(extra); }, "levels[19] (level 20)", "\"allTask\""},
      {"zero difficulty", [](Json& r) { level(r, 3)["difficulty"] = 0; }, "levels[2] (level 3)", "\"difficulty\""},
      {"negative difficulty", [](Json& r) { level(r, 3)["difficulty"] = -1.5; }, "levels[2] (level 3)", "\"difficulty\""},
      {"difficulty beyond float", [](Json& r) { level(r, 3)["difficulty"] = 1e300; }, "levels[2] (level 3)", "\"difficulty\""},
      {"difficulty as text", [](Json& r) { level(r, 3)["difficulty"] = "2"; }, "levels[2] (level 3)", "\"difficulty\""},
      {"zero allowance", [](Json& r) { level(r, 9)["totaltime"] = 0; }, "levels[8] (level 9)", "\"totaltime\""},
      {"tear time missing", [](Json& r) { level(r, 12).erase("torn_Time"); }, "levels[11] (level 12)", "\"torn_Time\""},
      {"negative tear time", [](Json& r) { level(r, 12)["torn_Time"] = -2; }, "levels[11] (level 12)", "\"torn_Time\""},
      {"unknown rod", [](Json& r) { level(r, 4)["fishingRod"] = "BAMBOO_ROD"; }, "levels[3] (level 4)", "\"fishingRod\""},
      {"rod as number", [](Json& r) { level(r, 4)["fishingRod"] = 3; }, "levels[3] (level 4)", "\"fishingRod\""},
      {"empty usable rods", [](Json& r) { level(r, 8)["listOfFishingRodThatCanbeUsed"] = Json::array(); }, "levels[7] (level 8)", "\"listOfFishingRodThatCanbeUsed\""},
      {"unknown usable rod", [](Json& r) { level(r, 8)["listOfFishingRodThatCanbeUsed"][1] = "gold_fishing_rod"; }, "levels[7] (level 8)", "\"listOfFishingRodThatCanbeUsed[1]\""},
      {"unknown fish", [](Json& r) { task(r, 2, 1)["fishtype"] = "NEMO"; }, "levels[1].allTask[1] (level 2, task 2)", "\"fishtype\""},
      {"unknown bait", [](Json& r) { task(r, 2, 0)["biattype"] = "WORM"; }, "levels[1].allTask[0] (level 2, task 1)", "\"biattype\""},
      {"fractional fish count", [](Json& r) { task(r, 7, 0)["totalFish"] = 2.5; }, "levels[6].allTask[0] (level 7, task 1)", "\"totalFish\""},
      {"negative fish count", [](Json& r) { task(r, 7, 1)["totalFish"] = -1; }, "levels[6].allTask[1] (level 7, task 2)", "\"totalFish\""},
      {"zero fish size", [](Json& r) { task(r, 7, 1)["sizeFoFish"] = 0; }, "levels[6].allTask[1] (level 7, task 2)", "\"sizeFoFish\""},
      {"underwater flag as number", [](Json& r) { task(r, 3, 0)["underwaterOn_Off"] = 1; }, "levels[2].allTask[0] (level 3, task 1)", "\"underwaterOn_Off\""},
      {"underwater view without its number", [](Json& r) { task(r, 3, 0).erase("AnimatorTriggerNumber"); }, "levels[2].allTask[0] (level 3, task 1)", "\"AnimatorTriggerNumber\""},
      {"underwater view out of range", [](Json& r) { task(r, 3, 0)["AnimatorTriggerNumber"] = 4; }, "levels[2].allTask[0] (level 3, task 1)", "\"AnimatorTriggerNumber\""},
      {"underwater view on the closing level", [](Json& r) { task(r, 21, 0)["underwaterOn_Off"] = true; task(r, 21, 0)["AnimatorTriggerNumber"] = 1; }, "levels[20].allTask[0] (level 21, task 1)", "\"underwaterOn_Off\""},
      {"misspelt level field", [](Json& r) { level(r, 10)["tornTime"] = 4.0; }, "levels[9] (level 10)", "\"tornTime\""},
      {"misspelt task field", [](Json& r) { task(r, 10, 0)["biatType"] = "CHUM"; }, "levels[9].allTask[0] (level 10, task 1)", "\"biatType\""},
      {"level not an object", [](Json& r) { level(r, 11) = 11; }, "levels[10] (level 11)", ""},
      {"rod price missing", [](Json& r) { r["rodPrices"].erase("GOBLIN_ROD"); }, "rodPrices", "\"GOBLIN_ROD\""},
      {"rod price for no rod", [](Json& r) { r["rodPrices"]["BAMBOO_ROD"] = 10; }, "rodPrices", "\"BAMBOO_ROD\""},
      {"negative rod price", [](Json& r) { r["rodPrices"]["HEAVY_ROD"] = -5; }, "rodPrices", "\"HEAVY_ROD\""},
      {"rod price beyond int32", [](Json& r) { r["rodPrices"]["HEAVY_ROD"] = 3000000000u; }, "rodPrices", "\"HEAVY_ROD\""},
      {"rod prices as a list", [](Json& r) { r["rodPrices"] = Json::array({0, 1}); }, "top level", "\"rodPrices\""},
      {"fish weights missing", [](Json& r) { r.erase("fishWeights"); }, "top level", "\"fishWeights\""},
      {"fish weight missing", [](Json& r) { r["fishWeights"].erase("PIRANHA"); }, "fishWeights", "\"PIRANHA\""},
      {"fish weight for no fish", [](Json& r) { r["fishWeights"]["NEMO"] = Json::array({1, 2}); }, "fishWeights", "\"NEMO\""},
      {"fish weight upside down", [](Json& r) { r["fishWeights"]["TUNA"] = Json::array({250, 20}); }, "fishWeights", "\"TUNA\""},
      {"fish weight of nothing", [](Json& r) { r["fishWeights"]["TUNA"] = Json::array({0, 20}); }, "fishWeights", "\"TUNA\""},
      {"fish weight beyond any fish", [](Json& r) { r["fishWeights"]["SHARK"] = Json::array({80, 1e9}); }, "fishWeights", "\"SHARK\""},
      {"fish weight as one number", [](Json& r) { r["fishWeights"]["BASS"] = 3; }, "fishWeights", "\"BASS\""},
      {"bait price missing", [](Json& r) { r["baitPrices"].erase("MACKEREL"); }, "baitPrices", "\"MACKEREL\""},
      {"fractional bait price", [](Json& r) { r["baitPrices"]["CRAW"] = 12.5; }, "baitPrices", "\"CRAW\""},
      {"six tutorial texts", [](Json& r) { r["tutorialTexts"].erase(6); }, "top level", "\"tutorialTexts\""},
      {"empty tutorial text", [](Json& r) { r["tutorialTexts"][3] = ""; }, "top level", "\"tutorialTexts[3]\""},
      {"tutorial text as number", [](Json& r) { r["tutorialTexts"][0] = 5; }, "top level", "\"tutorialTexts[0]\""},
      {"unknown top-level field", [](Json& r) { r["level"] = Json::array(); }, "top level", "\"level\""},
      {"not an object at all", [](Json& r) { r = Json::array(); }, "top level", ""},
  };
  // clang-format on
  for (const BrokenVariant& v : variants) {
    // Parsed afresh for each variant, so damage does not pile up and a refusal can only come from
    // the one edit just made.
    Json root = Json::parse(test::realTableText());
    v.breakIt(root);
    // The second argument is the source name that the message must start with; no file is opened
    // here.
    const LoadResult<GameTable> result = loadGameTableFromString(root.dump(), "levels.json");
    // The error is read right after this, so an accepted variant has to end the test here. Its
    // name tells which row it was.
    ASSERT_FALSE(result.ok()) << v.name;
    const std::string& message = result.error();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The source name further along in the message would not pass.
    EXPECT_EQ(message.rfind("levels.json: ", 0), 0u) << v.name << ": " << message;
    EXPECT_NE(message.find(v.entry), std::string::npos) << v.name << ": " << message;
    EXPECT_NE(message.find(v.field), std::string::npos) << v.name << ": " << message;
    // A refusal has to fit on one log line, even when the problem lies deep in the table.
    EXPECT_EQ(message.find('\n'), std::string::npos) << v.name << ": one line";
  }
}

TEST(LevelTable, TextThatIsNotJsonNamesTheSource) {
  // The text breaks off inside an open list, so parsing fails before any field can be checked. The
  // name passed in differs from the usual levels.json to show that the message uses the argument
  // and not a fixed name.
  const LoadResult<GameTable> result = loadGameTableFromString("{\"levels\": [", "custom.json");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().rfind("custom.json: not valid JSON", 0), 0u) << result.error();
}

TEST(LevelTable, FileWithABrokenEntryIsRefusedWhole) {
  const std::filesystem::path folder = scratchFolder("broken-content");
  std::filesystem::create_directories(folder);
  Json root = Json::parse(test::realTableText());
  // Level 21 is index 20, the name the error is expected to give below. A loader that kept the
  // twenty good levels before it would not pass.
  level(root, 21)["difficulty"] = -1;  // the last entry: everything before it was fine
  // The stream is a temporary that closes at the end of this statement, so the whole text is on
  // disk before the load reads it.
  std::ofstream(folder / "levels.json") << root.dump(2);
  const LoadResult<GameTable> result = loadGameTable(folder);
  ASSERT_FALSE(result.ok());
  // When loading from a folder the message carries the full path of the file, which tells the
  // reader which of several possible content folders was used.
  EXPECT_NE(result.error().find((folder / "levels.json").string()), std::string::npos)
      << result.error();
  EXPECT_NE(result.error().find("levels[20] (level 21)"), std::string::npos) << result.error();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brine
