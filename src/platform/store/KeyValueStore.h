#pragma once
// The player's saved progress: integers and texts under case-sensitive string keys, kept in one
// SQLite file per data folder. Every write is its own committed transaction, so nothing is lost
// when the game is killed; a group of writes (one game action, see Prefs::Batch) is one
// transaction, so a kill never leaves half of it. It is a PrefsBackend, so the runtime can put
// it behind Prefs. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bc {

class KeyValueStore final : public PrefsBackend {
 public:
  // Opens or creates DIR/"progress.db", creating DIR (and its parents) when missing. Never
  // fails: a file that is not a database, holds another program's tables or fails its integrity
  // check is renamed to progress.db.corrupt-<unix time> (with its -wal/-shm files) and a fresh
  // one is started; a file that can be read but not written is read and this run's changes are
  // kept in memory; a file that cannot be opened at all (no permission) is left where it is and
  // the store lives in memory. Each of these is one line in the log and a saveProblem().
  static std::unique_ptr<KeyValueStore> open(const std::string& dataDir);
  static std::unique_ptr<KeyValueStore> openInMemory();

  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A text value reads as an integer only when it is a plain decimal integer that fits ("-12",
  // not "+12", " 12" or "1.0"); anything else gives the fallback.
  int getInt(std::string_view key, int fallback = 0) const override;
  void setInt(std::string_view key, int value) override;
  // An integer value reads as its decimal text.
  std::string getString(std::string_view key, std::string_view fallback = "") const override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  // A group is one BEGIN IMMEDIATE ... COMMIT: reads inside it see its writes and no other
  // connection can write in between. When any write or the commit fails, nothing of the group
  // reaches the file and all of its values last for the run, like a failed single write.
  void beginGroup() override;
  void endGroup(bool keep) override;
  SaveProblem saveProblem() const override { return problemAcknowledged_ ? SaveProblem{} : problem_; }
  void acknowledgeSaveProblem() override { problemAcknowledged_ = true; }
  // Transactions committed to the file by this store (single writes and groups).
  std::uint64_t commits() const { return commits_; }
  // Every key and value as text, sorted by key bytes.
  std::vector<std::pair<std::string, std::string>> dump() const;
  // Every key with its typed value, sorted by key bytes (what a save code carries).
  using Value = std::variant<int, std::string>;
  using Entry = std::pair<std::string, Value>;
  std::vector<Entry> entries() const;
  // Makes the store hold exactly `replacement`, in one transaction: a failure or a kill on the
  // way leaves the old contents whole. False (with error set) when nothing was changed.
  bool replaceAll(const std::vector<Entry>& replacement, std::string& error);
  // Writes a consistent copy of the whole store to a new database file at `file`.
  bool copyTo(const std::string& file, std::string& error) const;
  // The database file; empty when the store lives in memory.
  const std::string& path() const { return path_; }

 private:
  enum class Found { Missing, Int, Text, Other };

  KeyValueStore(sqlite3* db, std::string path);
  bool prepareStatements();
  // Runs the lookup for key and leaves the row on selectStmt_ for the caller to read; the caller
  // must reset the statement.
  Found lookUp(std::string_view key) const;
  void finishRead() const;
  // Binds the key, runs the upsert whose value the caller bound, and returns SQLite's result.
  int runUpsert(std::string_view key);
  void saved(std::string_view key);
  void unsaved(std::string_view key, int rc, Value value);
  // Runs one write: alone, or as part of the open group.
  void write(std::string_view key, std::variant<int, std::string_view> value);
  void keepForTheRun(std::string_view key, Value value);
  void noteUnsaved(const std::string& reason);

  sqlite3* db_ = nullptr;
  std::string path_;
  sqlite3_stmt* selectStmt_ = nullptr;
  sqlite3_stmt* upsertStmt_ = nullptr;
  sqlite3_stmt* dumpStmt_ = nullptr;
  // Values whose write failed (disk full, read-only file): they stay the truth for this run so
  // the game plays on consistently, and a later successful write of the same key drops them.
  std::map<std::string, Value, std::less<>> unsaved_;
  mutable bool readFailureLogged_ = false;
  SaveProblem problem_;
  bool problemAcknowledged_ = false;
  std::uint64_t commits_ = 0;
  int groupDepth_ = 0;
  bool groupOpen_ = false;    // BEGIN IMMEDIATE succeeded
  bool groupFailed_ = false;  // a write of the group failed; the rest only go to the run's copy
  bool groupAbandoned_ = false;
  std::string groupError_;
  std::vector<std::pair<std::string, Value>> groupWrites_;
};

}  // namespace bc
