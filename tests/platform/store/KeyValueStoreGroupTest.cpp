// Groups of writes: one game action lands in one commit, or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "StoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/store/KeyValueStore.h"

namespace bc {
namespace {

using test::TempFolder;

// Makes the database refuse every write of `key`, as a full disk or an I/O error would refuse
// one write in the middle of an action.
void refuseWritesOf(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string when = " ON entries WHEN NEW.key = '" + key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
  ASSERT_EQ(sqlite3_exec(db, ("CREATE TRIGGER refuse_insert BEFORE INSERT" + when +
                              "CREATE TRIGGER refuse_update BEFORE UPDATE" + when).c_str(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

class StoreGroup : public testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    store = KeyValueStore::open(folder.path());
    Prefs::setBackend(store.get());
  }
  void TearDown() override { Prefs::setBackend(nullptr); }

  TempFolder folder;
  std::unique_ptr<KeyValueStore> store;
};

TEST_F(StoreGroup, AGroupIsOneCommitThatOthersSeeWhole) {
  store->setInt("Brinecastcoin", 400);
  auto other = KeyValueStore::open(folder.path());
  const std::uint64_t before = store->commits();
  {
    Prefs::Batch purchase;
    Prefs::setInt("Brinecastcoin", 250);
    // Reads inside the group see its own writes...
    EXPECT_EQ(Prefs::getInt("Brinecastcoin"), 250);
    Prefs::setInt("fishingRod3", 1);
    // ...and nobody else sees any of it until it ends.
    EXPECT_EQ(other->getInt("Brinecastcoin"), 400);
    EXPECT_FALSE(other->hasKey("fishingRod3"));
  }
  EXPECT_EQ(store->commits(), before + 1);
  EXPECT_EQ(other->getInt("Brinecastcoin"), 250);
  EXPECT_EQ(other->getInt("fishingRod3"), 1);
}

TEST_F(StoreGroup, NestedGroupsCommitOnceAtTheOutermostEnd) {
  auto other = KeyValueStore::open(folder.path());
  const std::uint64_t before = store->commits();
  Prefs::transaction([] {
    Prefs::setInt("BrinecastPOINTS", 10);
    Prefs::transaction([] { Prefs::setInt("BrinecastLevel_Number_2", 1); });
    Prefs::setInt("Brinecastcoin", 90);
  });
  EXPECT_EQ(store->commits(), before + 1);
  EXPECT_EQ(other->getInt("BrinecastLevel_Number_2"), 1);
  EXPECT_EQ(other->getInt("Brinecastcoin"), 90);
}

TEST_F(StoreGroup, AWriteThatFailsKeepsTheWholeGroupOutOfTheFile) {
  store->setInt("Brinecastcoin", 400);
  refuseWritesOf(folder / "progress.db", "Brinecastcoin");
  const std::size_t logBefore = Log::count();
  Prefs::transaction([] {
    Prefs::setInt("fishingRod3", 1);  // written first: alone it would be a free rod
    Prefs::setInt("Brinecastcoin", 250);
  });
  // Nothing of the purchase reached the file...
  auto reopened = KeyValueStore::open(folder.path());
  EXPECT_FALSE(reopened->hasKey("fishingRod3"));
  EXPECT_EQ(reopened->getInt("Brinecastcoin"), 400);
  // ...the run plays on with it, and one line names every key.
  EXPECT_EQ(store->getInt("fishingRod3"), 1);
  EXPECT_EQ(store->getInt("Brinecastcoin"), 250);
  std::size_t lines = 0;
  for (std::size_t i = logBefore; i < Log::lines().size(); ++i)
    if (Log::lines()[i].find("could not save") != std::string::npos) {
      ++lines;
      EXPECT_NE(Log::lines()[i].find("\"fishingRod3\", \"Brinecastcoin\""), std::string::npos) << Log::lines()[i];
      EXPECT_EQ(Log::lines()[i].find("250"), std::string::npos) << "values stay out of the log";
    }
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(store->saveProblem().kind, SaveProblem::Kind::NotSaving);
}

TEST_F(StoreGroup, AnActionStoppedByAnExceptionLeavesNothingBehind) {
  store->setInt("Brinecastcoin", 400);
  try {
    Prefs::Batch purchase;
    Prefs::setInt("fishingRod3", 1);
    throw std::runtime_error("stopped half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(store->hasKey("fishingRod3"));
  EXPECT_FALSE(KeyValueStore::open(folder.path())->hasKey("fishingRod3"));
  // The store is usable again at once.
  Prefs::transaction([] { Prefs::setInt("fishingRod3", 1); });
  EXPECT_EQ(KeyValueStore::open(folder.path())->getInt("fishingRod3"), 1);
}

TEST_F(StoreGroup, ASingleWriteIsStillItsOwnCommit) {
  const std::uint64_t before = store->commits();
  store->setInt("a", 1);
  store->setString("b", "x");
  EXPECT_EQ(store->commits(), before + 2);
}

}  // namespace
}  // namespace bc
