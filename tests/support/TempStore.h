#pragma once
// A real SQLite store in a fresh temporary folder behind Prefs, for tests that check what a game
// action commits. The in-memory Prefs come back when it goes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Prefs.h"
#include "platform/store/KeyValueStore.h"

namespace brine {

class TempStore {
 public:
  // `damaged` non-empty: progress.db holds these bytes before the store opens it.
  explicit TempStore(const std::string& damaged = {}) {
    std::string pattern = ::testing::TempDir() + "bc_actions_XXXXXX";
    if (mkdtemp(pattern.data())) folder_ = pattern;
    if (!damaged.empty()) std::ofstream(folder_ + "/progress.db", std::ios::binary) << damaged;
    store_ = bc::KeyValueStore::open(folder_);
    bc::Prefs::setBackend(store_.get());
  }
  ~TempStore() {
    bc::Prefs::setBackend(nullptr);
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  bc::KeyValueStore& store() { return *store_; }
  std::uint64_t commits() const { return store_->commits(); }
  // What a new run would find in the file.
  std::unique_ptr<bc::KeyValueStore> reopened() const { return bc::KeyValueStore::open(folder_); }
  const std::string& folder() const { return folder_; }

  // The file refuses every write of `key` from now on, as a full disk would refuse the write in
  // the middle of an action.
  void refuseWritesOf(const std::string& key) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ + "/progress.db").c_str(), &db), SQLITE_OK);
    const std::string when = " ON entries WHEN NEW.key = '" + key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    ASSERT_EQ(sqlite3_exec(db, ("CREATE TRIGGER refuse_insert BEFORE INSERT" + when +
                                "CREATE TRIGGER refuse_update BEFORE UPDATE" + when).c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }

 private:
  std::string folder_;
  std::unique_ptr<bc::KeyValueStore> store_;
};

}  // namespace brine
