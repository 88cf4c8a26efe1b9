// Values, types and keys of the store, against a real SQLite file.
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "StoreTestSupport.h"
#include "platform/core/Log.h"

namespace bc {
namespace {

using test::TempFolder;

// The second argument is what a missing key reads as; without it integers give 0 and text gives an
// empty string. The empty dump at the end shows that reading a fallback does not store it.
TEST(KeyValueStore, MissingKeysReadTheirFallback) {
  TempFolder folder;
  auto store = KeyValueStore::open(folder.path());
  EXPECT_EQ(store->path(), folder / "progress.db");
  EXPECT_FALSE(store->hasKey("Brinecastcoin"));
  EXPECT_EQ(store->getInt("Brinecastcoin"), 0);
  EXPECT_EQ(store->getInt("BrinecastSound", 1), 1);
  EXPECT_EQ(store->getString("sysString"), "");
  EXPECT_EQ(store->getString("BrinecastLast_State", "none"), "none");
  EXPECT_TRUE(store->dump().empty());
}

// Writes edge values, closes the store and reads them through a new one, then asks SQLite itself
// for the journal mode.
TEST(KeyValueStore, ValuesSurviveReopeningInWalMode) {
  TempFolder folder;
  const std::vector<std::pair<std::string, int>> ints = {
      {"Brinecastcoin", 1250}, {"BrinecastLevel_Number_1", 1}, {"fishingRod20", 0},
      {"min", INT_MIN},        {"max", INT_MAX},               {"negative", -7}};
  // The key and value with a zero byte inside are built with explicit lengths, 7 and 3, since a
  // plain literal would end at the zero. Both must survive whole, so the store cannot treat text
  // as zero-terminated.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"BrinecastLast_State", "GamePlay"},
      {"sysString", "638412345678901234"},
      {"empty", ""},
      {"unicode", "Fangst \xC3\xB8 \xE6\x9C\x88"},
      {std::string("nul\0key", 7), std::string("a\0b", 3)},
      {"quote", "it's \"fine\"; DROP TABLE entries"}};
  {
    auto store = KeyValueStore::open(folder.path());
    for (const auto& [key, value] : ints) store->setInt(key, value);
    for (const auto& [key, value] : texts) store->setString(key, value);
    store->setInt("Brinecastcoin", 1300);  // an overwrite keeps one entry
  }
  auto store = KeyValueStore::open(folder.path());
  // The fallback 99 is none of the stored values, so a stored 0 cannot be mistaken for a missing
  // key.
  for (const auto& [key, value] : ints)
    EXPECT_EQ(store->getInt(key, 99), key == "Brinecastcoin" ? 1300 : value) << key;
  // The entry named empty must read as an empty string and not as the fallback: stored but empty
  // differs from missing.
  for (const auto& [key, value] : texts) EXPECT_EQ(store->getString(key, "fallback"), value) << key;
  // Six integers and six texts make 12 entries; the second write of Brinecastcoin adds none.
  EXPECT_EQ(store->dump().size(), ints.size() + texts.size());

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(store->path().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(raw);
}

// The two names differ only in one letter, i against I, and must live as separate entries.
TEST(KeyValueStore, KeysAreCaseSensitive) {
  auto store = KeyValueStore::openInMemory();
  store->setInt("BrinecastFirstinstall", 1);
  EXPECT_FALSE(store->hasKey("BrinecastFirstInstall"));
  EXPECT_EQ(store->getInt("BrinecastFirstInstall", 5), 5);
  store->setInt("BrinecastFirstInstall", 2);
  EXPECT_EQ(store->getInt("BrinecastFirstinstall"), 1);
  EXPECT_EQ(store->getInt("BrinecastFirstInstall"), 2);
  EXPECT_EQ(store->dump().size(), 2u);
}

// The whole text has to be a decimal integer within int's range, with an optional minus sign.
// 2147483647 reads as itself, while 2147483648 is one too large and gives the fallback.
TEST(KeyValueStore, TextReadsAsIntegerOnlyWhenPlainDecimal) {
  struct Case {
    const char* text;
    int expected;  // -1 is the fallback used below
  };
  const Case cases[] = {
      {"42", 42},          {"-7", -7},  {"0", 0},      {"-2147483648", INT_MIN}, {"2147483647", INT_MAX},
      {"2147483648", -1},  {"+5", -1},  {" 5", -1},    {"5 ", -1},               {"4.2", -1},
      {"1e3", -1},         {"", -1},    {"abc", -1},   {"12abc", -1},            {"0x10", -1},
      {"-", -1},           {"--1", -1}, {"007", 7},
  };
  auto store = KeyValueStore::openInMemory();
  for (const Case& c : cases) {
    store->setString("key", c.text);
    EXPECT_EQ(store->getInt("key", -1), c.expected) << '"' << c.text << '"';
    // Reading as an integer must not rewrite the text: 007 reads as 7 but stays 007 as text.
    EXPECT_EQ(store->getString("key", "fallback"), c.text);
  }
}

TEST(KeyValueStore, IntegerReadsAsDecimalTextAndTheLastWriteSetsTheType) {
  TempFolder folder;
  auto store = KeyValueStore::open(folder.path());
  store->setInt("a", -15);
  store->setInt("b", 2000000000);
  EXPECT_EQ(store->getString("a"), "-15");
  EXPECT_EQ(store->getString("b"), "2000000000");

  store->setInt("switch", 3);
  store->setString("switch", "MainMenu");
  // The 3 written first must be gone: the key now holds text that is no number, so the caller's 8
  // comes back.
  EXPECT_EQ(store->getInt("switch", 8), 8);
  EXPECT_EQ(store->getString("switch"), "MainMenu");
  store->setInt("switch", 4);
  EXPECT_EQ(store->getInt("switch"), 4);
  EXPECT_EQ(store->dump(), (std::vector<std::pair<std::string, std::string>>{
                               {"a", "-15"}, {"b", "2000000000"}, {"switch", "4"}}));
}

// Keys go in out of order and come back by byte value. Capital B precedes small a, a shorter key
// precedes a longer one that begins with it, and Biat10 precedes Biat2 because the character 1
// sorts before 2.
TEST(KeyValueStore, DumpIsSortedByKeyBytes) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_TRUE(store->path().empty());
  store->setString("b", "x");
  store->setInt("a", 1);
  store->setInt("B", 2);
  store->setInt("Biat10", 1);
  store->setInt("Biat2", 1);
  EXPECT_EQ(store->dump(), (std::vector<std::pair<std::string, std::string>>{
                               {"B", "2"}, {"Biat10", "1"}, {"Biat2", "1"}, {"a", "1"}, {"b", "x"}}));
}

// None of the three folder levels exists yet, so opening the store has to create them all.
TEST(KeyValueStore, CreatesMissingNestedDataFolders) {
  TempFolder folder;
  const std::string nested = folder / "a/b/c";
  {
    auto store = KeyValueStore::open(nested);
    EXPECT_EQ(store->path(), nested + "/progress.db");
    store->setInt("BrinecastPOINTS", 40);
  }
  EXPECT_TRUE(test::fs::is_regular_file(nested + "/progress.db"));
  EXPECT_EQ(KeyValueStore::open(nested)->getInt("BrinecastPOINTS"), 40);
}

// The stores swap roles each round, the first writing in even rounds and the second in odd ones.
// Both values change every time, so a reader answering from an old copy fails at once: round 2
// leaves 20 and GamePlay, round 3 leaves 30 and Objective.
TEST(KeyValueStore, TwoStoresOnOneFolderSeeEachOthersWrites) {
  TempFolder folder;
  auto first = KeyValueStore::open(folder.path());
  auto second = KeyValueStore::open(folder.path());
  const std::size_t logBefore = Log::count();
  for (int round = 0; round < 20; ++round) {
    KeyValueStore& writer = round % 2 ? *second : *first;
    KeyValueStore& reader = round % 2 ? *first : *second;
    writer.setInt("Brinecastcoin", round * 10);
    writer.setString("BrinecastLast_State", round % 2 ? "Objective" : "GamePlay");
    ASSERT_EQ(reader.getInt("Brinecastcoin", -1), round * 10) << "round " << round;
    ASSERT_EQ(reader.getString("BrinecastLast_State"), round % 2 ? "Objective" : "GamePlay");
  }
  EXPECT_FALSE(Log::containsSince(logBefore, "store:"));
  first.reset();
  second.reset();
  // The last round is 19, so 19 x 10 = 190 is what the file must hold.
  EXPECT_EQ(KeyValueStore::open(folder.path())->getInt("Brinecastcoin"), 190);
}

}  // namespace
}  // namespace bc
