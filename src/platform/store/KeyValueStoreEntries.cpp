// Whole-store operations: the typed listing, the all-or-nothing replacement and the file copy
// that moving progress between machines needs.
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace bc {

// Reads the stored rows into a map and then lays the run's unsaved values over them, so a key
// present in both gives the unsaved value. Rows holding neither an integer nor a text are left
// out, and without a dump statement only the unsaved values come back.
std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::map<std::string, Value, std::less<>> all;
  if (dumpStmt_) {
    int rc;
    while ((rc = sqlite3_step(dumpStmt_)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(dumpStmt_, 0));
      if (!key) continue;
      const int type = sqlite3_column_type(dumpStmt_, 1);
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(dumpStmt_, 1);
        // Only this game's setInt writes integers; a wider one came from elsewhere.
        if (v < INT_MIN || v > INT_MAX) continue;
        all.emplace(key, static_cast<int>(v));
      } else if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(dumpStmt_, 1));
        all.emplace(key, std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(dumpStmt_, 1))));
      }
    }
    if (rc != SQLITE_DONE)
      logLine(std::string("store: could not list the saved progress (") + sqlite3_errmsg(db_) + ")");
    // Needed after an error too, so that the next listing starts again from the first row.
    sqlite3_reset(dumpStmt_);
  }
  for (const auto& [key, value] : unsaved_) all[key] = value;
  return {all.begin(), all.end()};
}

bool KeyValueStore::replaceAll(const std::vector<Entry>& replacement, std::string& error) {
  if (!db_ || !upsertStmt_) {
    error = "the store is not open";
    return false;
  }
  // The message is copied first, because the reset and the rollback can replace it on the
  // connection.
  auto fail = [&](const char* step) {
    error = std::string(step) + ": " + sqlite3_errmsg(db_);
    sqlite3_reset(upsertStmt_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // SQLite refuses a BEGIN inside an open transaction, so this fails while a group is open. It
  // returns without fail(), whose ROLLBACK would discard that group's writes.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = std::string("cannot start the change: ") + sqlite3_errmsg(db_);
    return false;
  }
  if (sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot clear the store");
  for (const auto& [key, value] : replacement) {
    // Parameter 2 is the value and must be bound before runUpsert, which binds only the key.
    if (const int* number = std::get_if<int>(&value))
      sqlite3_bind_int(upsertStmt_, 2, *number);
    else
      sqlite3_bind_text(upsertStmt_, 2, std::get<std::string>(value).data(),
                        static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT);
    if (runUpsert(key) != SQLITE_DONE) return fail("cannot write a value");
  }
  // A failed COMMIT can leave the transaction open, hence the rollback in fail().
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot commit the change");
  ++commits_;
  // Cleared only once the commit holds; otherwise entries() would lay old values over the new
  // contents.
  unsaved_.clear();
  return true;
}

// VACUUM cannot run inside a transaction, so a copy requested while a group is open fails with
// SQLite's message.
bool KeyValueStore::copyTo(const std::string& file, std::string& error) const {
  if (!db_) {
    error = "the store is not open";
    return false;
  }
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    error = file + " already exists";
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, file.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    error = std::string("cannot copy the store: ") + sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

}  // namespace bc
