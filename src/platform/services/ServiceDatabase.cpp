/*
 * Opens a service's SQLite file, falling back from the existing file to a fresh one and then to
 * memory, and wraps prepared statements. The caller gets a database object even when no connection
 * could be made; its statements then fail to prepare and their steps answer false. A statement is
 * prepared, bound and then stepped, and a failed bind blocks the stepping.
 */
#include "platform/services/ServiceDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

// How long SQLite keeps retrying a locked database before the call fails as busy.
constexpr int kBusyTimeoutMs = 2000;

bool exists(const fs::path& p) {
  std::error_code ec;
  // Looks at the link itself, so a symbolic link whose target is gone still counts as existing.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Opens the file and prepares it for use; on failure closes it and says why.
sqlite3* connect(const std::string& target, const char* schema, std::string& reason, bool& corrupt) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // WAL keeps each small commit cheap; NORMAL sync only risks the last writes on a power cut.
    rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return db;
  // The message belongs to the connection, so it is copied before the close below. Without a
  // connection only the result code can be put into words.
  reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // The low byte holds the primary code even when SQLite gives an extended one: 779 & 0xff is 11,
  // SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
  sqlite3_close_v2(db);
  return nullptr;
}

// Returns the new name, or an empty text with the reason in `error` when the main file could not
// be renamed.
std::string moveAside(const std::string& path, std::string& error) {
  const std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // SQLite finds these companions by the database's name, so ones left behind would be taken as
  // belonging to the fresh file. A failure to move one is not reported.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

}  // namespace

std::unique_ptr<ServiceDatabase> ServiceDatabase::open(const std::string& dataDir, const std::string& fileName,
                                                       const char* schema, std::string_view owner) {
  const std::string prefix(owner);
  std::string reason;
  bool corrupt = false;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    reason = "cannot create the data folder " + dataDir;
  } else {
    const std::string path = (fs::path(dataDir) / fileName).string();
    if (sqlite3* db = connect(path, schema, reason, corrupt))
      return std::unique_ptr<ServiceDatabase>(new ServiceDatabase(db, path));
    // Only a file that SQLite calls damaged or not a database is moved. One that is merely locked
    // or not writable stays in place, and this run goes on in memory.
    if (corrupt && exists(path)) {
      std::string error;
      const std::string aside = moveAside(path, error);
      if (!aside.empty()) {
        std::string freshReason;
        if (sqlite3* db = connect(path, schema, freshReason, corrupt)) {
          logLine(prefix + ": " + path + " is unusable (" + reason + "); kept it as " + aside + " and started afresh");
          return std::unique_ptr<ServiceDatabase>(new ServiceDatabase(db, path));
        }
        reason += "; a fresh file failed too: " + freshReason;
      } else {
        reason += "; cannot move it aside: " + error;
      }
    }
    reason = path + ": " + reason;
  }
  logLine(prefix + ": " + reason + "; nothing is kept after this run");
  std::string memoryReason;
  // The path stays empty for this database, which is how callers can tell that nothing is kept.
  sqlite3* db = connect(":memory:", schema, memoryReason, corrupt);
  if (!db) logLine(prefix + ": cannot create an in-memory database either (" + memoryReason + ")");
  return std::unique_ptr<ServiceDatabase>(new ServiceDatabase(db, {}));
}

// With statements still open, close_v2 delays the real close until the last is finalized; a null
// connection is ignored.
ServiceDatabase::~ServiceDatabase() { sqlite3_close_v2(db_); }

std::string ServiceDatabase::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

SqlStatement::SqlStatement(const ServiceDatabase& db, const char* sql) {
  if (!db.handle() || sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

SqlStatement& SqlStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before the
  // statement runs.
  if (stmt_ &&
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    failed_ = true;
  return *this;
}

SqlStatement& SqlStatement::bind(int index, std::int64_t value) {
  if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

SqlStatement& SqlStatement::bind(int index, double value) {
  if (stmt_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

// After a failed bind the statement is never stepped, because SQLite would run it with that
// parameter as NULL.
bool SqlStatement::nextRow() { return stmt_ && !failed_ && sqlite3_step(stmt_) == SQLITE_ROW; }

bool SqlStatement::run() {
  if (!stmt_ || failed_) return false;
  // Rows that do come back are stepped over and dropped, so the statement runs to its end.
  int rc = sqlite3_step(stmt_);
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt_);
  return rc == SQLITE_DONE;
}

std::string SqlStatement::text(int column) const {
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // length. An SQL NULL comes back as an empty string.
  const unsigned char* text = stmt_ ? sqlite3_column_text(stmt_, column) : nullptr;
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::int64_t SqlStatement::integer(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

double SqlStatement::real(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

}  // namespace bc
