#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/CommitFault.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.db";
// The default BINARY collation keeps keys case-sensitive; values keep their SQLite type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// Long enough for another copy of the game to finish a write, short enough that a stuck one
// does not freeze this one for long.
constexpr int kBusyTimeoutMs = 2000;
// File companions that belong to the database and must move with it: a stale WAL left beside a
// fresh file would be replayed into it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

enum class Outcome { Ready, Corrupt, Busy, Unavailable };

struct Connection {
  sqlite3* db = nullptr;  // set only when the outcome is Ready
  Outcome outcome = Outcome::Unavailable;
  std::string reason;
  bool readOnly = false;
};

// One try at opening the store, as the recovery steps in open() see it.
struct Attempt {
  std::unique_ptr<KeyValueStore> store;
  Outcome outcome = Outcome::Unavailable;
  std::string reason;
  bool readOnly = false;
};

Outcome classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Outcome::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Outcome::Busy;
    default:
      return Outcome::Unavailable;
  }
}

bool pathExists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// SQLite URIs need everything but the plain path characters escaped.
std::string fileUri(const std::string& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '.' || c == '_' || c == '-' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  uri += query;
  return uri;
}

// Runs a statement and returns the first column of its first row ("" when it has none).
int firstText(sqlite3* db, const char* sql, std::string& out) {
  out.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(stmt, 0)) out = reinterpret_cast<const char*>(text);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// SQLite's integrity reports span lines; a log line and a notice take one.
std::string oneLine(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      if (!out.empty() && out.back() != ' ') out += "; ";
      continue;
    }
    out += c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == ';')) out.pop_back();
  return out;
}

// The check lists one problem a line under a "*** in database main ***" heading; the first one
// and a count of the rest are enough for a log line.
std::string firstProblem(const std::string& report) {
  std::vector<std::string> problems;
  std::size_t start = 0;
  while (start <= report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    if (!line.empty() && !line.starts_with("***")) problems.push_back(std::move(line));
    start = end + 1;
  }
  if (problems.empty()) return oneLine(report);
  if (problems.size() == 1) return problems.front();
  return problems.front() + " (and " + std::to_string(problems.size() - 1) + " more)";
}

std::string errorText(sqlite3* db, int rc) { return oneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); }

Connection failed(sqlite3* db, int rc, std::string reason) {
  sqlite3_close_v2(db);
  return {nullptr, classify(rc), oneLine(std::move(reason)), false};
}

std::string movedAside(const std::string& path, std::string& error) {
  const std::string stamp = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = stamp;
  for (int n = 2; pathExists(aside); ++n) aside = stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = "cannot rename it: " + ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    if (!pathExists(path + suffix)) continue;
    fs::rename(path + suffix, aside + suffix, ec);
    if (ec) {
      error = std::string("cannot rename its ") + suffix + " file: " + ec.message();
      return {};
    }
  }
  return aside;
}

// Every SQLite file starts with this; an empty file is a new database. Anything that is not a
// plain file (a folder, a pipe that would block the read) is not a database either.
bool startsLikeDatabase(const std::string& path) {
  std::error_code ec;
  const fs::file_type type = fs::status(path, ec).type();
  if (type == fs::file_type::not_found) return true;
  if (type != fs::file_type::regular) return false;
  if (fs::file_size(path, ec) == 0 || ec) return true;
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char header[sizeof kMagic] = {};
  std::ifstream in(path, std::ios::binary);
  // An unreadable file is for SQLite to report.
  if (!in) return true;
  in.read(header, sizeof header);
  return std::equal(std::begin(kMagic), std::end(kMagic), header);
}

// Opens the file read-write, checks it, leaves one it does not recognise untouched, and makes sure
// the table exists; with snapshot set, takes a read-only look at the main file alone (for a file
// this process may not write).
Connection connect(const std::string& path, bool snapshot) {
  if (!startsLikeDatabase(path)) return {nullptr, Outcome::Corrupt, "not a database file", false};
  sqlite3* db = nullptr;
  const std::string target = snapshot ? fileUri(path, "?mode=ro&immutable=1") : path;
  const int flags = snapshot ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return failed(db, rc, errorText(db, rc));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  std::string text;
  // The full check: the quick one misses keys out of order on a page, and writes into such a
  // page do not read back. The store is small, so it costs little.
  rc = firstText(db, "PRAGMA integrity_check", text);
  if (rc != SQLITE_OK) return failed(db, rc, errorText(db, rc));
  if (text != "ok") return failed(db, SQLITE_CORRUPT, "integrity check failed: " + firstProblem(text));
  rc = firstText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", text);
  if (rc != SQLITE_OK) return failed(db, rc, errorText(db, rc));
  const bool hasTable = text == "1";
  if (!hasTable) {
    // A database with tables but not ours belongs to another program: taking it over would mix
    // our keys into its file.
    rc = firstText(db, "SELECT group_concat(name, ', ') FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                   text);
    if (rc != SQLITE_OK) return failed(db, rc, errorText(db, rc));
    if (!text.empty()) return failed(db, SQLITE_FORMAT, "not a progress store: it holds the tables " + text);
  }
  if (hasTable) {
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM entries LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    // A sound database whose table has another shape belongs to something else.
    if (rc != SQLITE_OK) return failed(db, SQLITE_FORMAT, "not a progress store: " + errorText(db, rc));
  }
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (readOnly && !hasTable) return failed(db, SQLITE_READONLY, "read-only and holds no progress");
  if (!readOnly) {
    rc = firstText(db, "PRAGMA journal_mode = WAL", text);
    if (rc != SQLITE_OK) return failed(db, rc, errorText(db, rc));
    if (text != "wal") return failed(db, SQLITE_CANTOPEN, "cannot switch it to WAL mode");
    // In WAL mode a commit survives the game being killed; only a power cut may drop the last
    // writes, which is the trade every phone game makes for not syncing on each coin.
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc, errorText(db, rc));
  }
  return {db, Outcome::Ready, {}, readOnly || snapshot};
}

// A plain decimal integer that fits in an int: optional '-', digits, nothing else.
int parsePlainInt(const char* text, std::size_t size, int fallback) {
  if (size == 0) return fallback;
  int parsed = 0;
  auto [end, ec] = std::from_chars(text, text + size, parsed);
  return ec == std::errc() && end == text + size ? parsed : fallback;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
#ifdef BC_FAULT_INJECTION
  if (db_ && !path_.empty()) watchCommitsForFault(db_);
#endif
}

KeyValueStore::~KeyValueStore() {
  sqlite3_finalize(selectStmt_);
  sqlite3_finalize(upsertStmt_);
  sqlite3_finalize(dumpStmt_);
  // The last connection to close checkpoints the WAL back into the main file.
  sqlite3_close_v2(db_);
}

bool KeyValueStore::prepareStatements() {
  if (!db_) return false;
  // Persistent statements: they are reused for every read and write of the run.
  constexpr unsigned flags = SQLITE_PREPARE_PERSISTENT;
  return sqlite3_prepare_v3(db_, "SELECT value FROM entries WHERE key = ?1", -1, flags, &selectStmt_, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(db_,
                            "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, flags, &upsertStmt_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "SELECT key, value FROM entries ORDER BY key", -1, flags, &dumpStmt_, nullptr) ==
             SQLITE_OK;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Only an allocation failure gets here; the store still answers every read with its fallback
    // and keeps writes in its overlay.
    logLine(std::string("store: cannot create an in-memory database: ") + errorText(db, SQLITE_NOMEM));
  }
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(db, {}));
  store->prepareStatements();
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec)) {
    const std::string why = ec ? ec.message() : std::string("a file is in the way");
    logLine("store: cannot create the data folder " + dataDir + " (" + why + "); progress will not be saved this run");
    auto store = openInMemory();
    store->problem_ = {SaveProblem::Kind::NotSaving, dataDir, {}, "the data folder cannot be created: " + why};
    return store;
  }
  const std::string path = (fs::path(dataDir) / kFileName).string();

  // Wraps a ready connection; a database that cannot take our statements is left alone.
  auto attempt = [&path](bool snapshot) {
    Attempt a;
    Connection c = connect(path, snapshot);
    a.outcome = c.outcome;
    a.reason = std::move(c.reason);
    a.readOnly = c.readOnly;
    if (c.outcome != Outcome::Ready) return a;
    a.store.reset(new KeyValueStore(c.db, path));
    if (!a.store->prepareStatements()) {
      a.outcome = Outcome::Unavailable;
      a.reason = "cannot prepare its statements: " + errorText(c.db, SQLITE_ERROR);
      a.store.reset();
    }
    return a;
  };

  auto inMemory = [&path](SaveProblem::Kind kind, const std::string& reason, const std::string& keptAs = {}) {
    auto store = openInMemory();
    store->problem_ = {kind, path, keptAs, reason};
    return store;
  };

  Attempt first = attempt(false);
  if (first.outcome == Outcome::Ready) {
    if (first.readOnly) {
      logLine("store: " + path + " is read-only; progress is read from it but changes this run will not be saved");
      first.store->problem_ = {SaveProblem::Kind::NotSaving, path, {}, "the file is read-only"};
    }
    return std::move(first.store);
  }
  if (first.outcome == Outcome::Busy) {
    // Another copy of the game is in the middle of something; its file is healthy, so leave it.
    logLine("store: " + path + " is held by another process (" + first.reason +
            "); progress will not be saved this run");
    return inMemory(SaveProblem::Kind::NotSaving, "held by another process: " + first.reason);
  }
  std::string reason = first.reason;
  bool corrupt = first.outcome == Outcome::Corrupt;
  if (first.outcome == Outcome::Unavailable && pathExists(path)) {
    Attempt look = attempt(true);
    if (look.outcome == Outcome::Ready) {
      logLine("store: " + path + " cannot be written (" + reason +
              "); progress is read from it but changes this run will not be saved");
      look.store->problem_ = {SaveProblem::Kind::NotSaving, path, {}, "cannot be written: " + reason};
      return std::move(look.store);
    }
    if (look.outcome == Outcome::Corrupt) {
      reason = look.reason;
      corrupt = true;
    }
  }
  if (pathExists(path) && !corrupt) {
    // No permission, or an I/O error: the file may be perfectly good, so it stays where it is
    // and a later run with the problem fixed finds the player's progress again.
    logLine("store: " + path + " cannot be opened (" + reason +
            "); it is left as it is and progress will not be saved this run");
    return inMemory(SaveProblem::Kind::NotSaving, "cannot be opened: " + reason);
  }
  if (pathExists(path)) {
    std::string error;
    const std::string aside = movedAside(path, error);
    if (aside.empty()) {
      logLine("store: " + path + " is unusable (" + reason + ") and " + error +
              "; progress will not be saved this run");
      return inMemory(SaveProblem::Kind::NotSaving, reason + " and " + error);
    }
    Attempt fresh = attempt(false);
    if (fresh.outcome == Outcome::Ready) {
      logLine("store: " + path + " is unusable (" + reason + "); kept it as " + aside + " and started a fresh store");
      fresh.store->problem_ = {SaveProblem::Kind::Restored, path, aside, reason};
      return std::move(fresh.store);
    }
    logLine("store: " + path + " is unusable (" + reason + "); kept it as " + aside +
            " but cannot start a fresh store (" + fresh.reason + "); progress will not be saved this run");
    return inMemory(SaveProblem::Kind::NotSaving, "cannot start a fresh store: " + fresh.reason, aside);
  }
  logLine("store: cannot create " + path + " (" + reason + "); progress will not be saved this run");
  return inMemory(SaveProblem::Kind::NotSaving, "cannot be created: " + reason);
}

KeyValueStore::Found KeyValueStore::lookUp(std::string_view key) const {
  if (!selectStmt_) return Found::Missing;
  // The key is bound in place: a read copies nothing on our side.
  sqlite3_bind_text(selectStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(selectStmt_);
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) readFailureLogged_ = false;
  if (rc == SQLITE_ROW) {
    switch (sqlite3_column_type(selectStmt_, 0)) {
      case SQLITE_INTEGER:
        return Found::Int;
      case SQLITE_TEXT:
        return Found::Text;
      default:
        return Found::Other;
    }
  }
  if (rc != SQLITE_DONE && !readFailureLogged_) {
    // Reads happen every frame; one line per spell of failures is enough.
    readFailureLogged_ = true;
    logLine("store: could not read \"" + std::string(key) + "\" (" + sqlite3_errmsg(db_) +
            "); defaults are used until reading works again");
  }
  return Found::Missing;
}

void KeyValueStore::finishRead() const {
  sqlite3_reset(selectStmt_);
  sqlite3_clear_bindings(selectStmt_);
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
  if (!unsaved_.empty()) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) {
      if (const int* value = std::get_if<int>(&it->second)) return *value;
      const std::string& text = std::get<std::string>(it->second);
      return parsePlainInt(text.data(), text.size(), fallback);
    }
  }
  int result = fallback;
  switch (lookUp(key)) {
    case Found::Int: {
      const sqlite3_int64 value = sqlite3_column_int64(selectStmt_, 0);
      if (value >= INT_MIN && value <= INT_MAX) result = static_cast<int>(value);
      break;
    }
    case Found::Text: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt_, 0));
      if (text) result = parsePlainInt(text, static_cast<std::size_t>(sqlite3_column_bytes(selectStmt_, 0)), fallback);
      break;
    }
    case Found::Other:
    case Found::Missing:
      break;
  }
  finishRead();
  return result;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  if (!unsaved_.empty()) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) {
      if (const int* value = std::get_if<int>(&it->second)) return std::to_string(*value);
      return std::get<std::string>(it->second);
    }
  }
  std::string result;
  switch (lookUp(key)) {
    case Found::Int:
    case Found::Text:
      // SQLite renders an integer as its decimal text.
      result = columnText(selectStmt_, 0);
      break;
    case Found::Other:
    case Found::Missing:
      result.assign(fallback);
      break;
  }
  finishRead();
  return result;
}

bool KeyValueStore::hasKey(std::string_view key) const {
  if (!unsaved_.empty() && unsaved_.find(key) != unsaved_.end()) return true;
  const bool found = lookUp(key) != Found::Missing;
  finishRead();
  return found;
}

int KeyValueStore::runUpsert(std::string_view key) {
  sqlite3_bind_text(upsertStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(upsertStmt_);
  sqlite3_reset(upsertStmt_);
  sqlite3_clear_bindings(upsertStmt_);
  return rc;
}

void KeyValueStore::setInt(std::string_view key, int value) { write(key, value); }

void KeyValueStore::setString(std::string_view key, std::string_view value) { write(key, value); }

void KeyValueStore::write(std::string_view key, std::variant<int, std::string_view> value) {
  // The value is copied only when it has to be kept: a plain successful write copies nothing.
  auto owned = [&value]() -> Value {
    if (const int* number = std::get_if<int>(&value)) return *number;
    return std::string(std::get<std::string_view>(value));
  };
  const bool grouped = groupDepth_ > 0;
  int rc = SQLITE_MISUSE;
  if (upsertStmt_ && !(grouped && groupFailed_)) {
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsertStmt_, 2, *number);
    } else {
      const std::string_view text = std::get<std::string_view>(value);
      sqlite3_bind_text(upsertStmt_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    rc = runUpsert(key);
  }
  if (!grouped) {
    if (rc == SQLITE_DONE) {
      ++commits_;
      saved(key);
    } else {
      unsaved(key, rc, owned());
    }
    return;
  }
  if (rc != SQLITE_DONE && !groupFailed_) {
    groupFailed_ = true;
    groupError_ = db_ ? errorText(db_, rc) : std::string(sqlite3_errstr(rc));
  }
  // Reads later in the group must see this value even when the database did not take it.
  if (groupFailed_) keepForTheRun(key, owned());
  groupWrites_.emplace_back(std::string(key), owned());
}

void KeyValueStore::beginGroup() {
  if (groupDepth_++ > 0) return;
  groupWrites_.clear();
  groupFailed_ = false;
  groupAbandoned_ = false;
  groupError_.clear();
  const int rc = db_ ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_MISUSE;
  groupOpen_ = rc == SQLITE_OK;
  if (!groupOpen_) {
    // Writing one by one would give up all-or-nothing; the group goes to the run's copy instead.
    groupFailed_ = true;
    groupError_ = db_ ? errorText(db_, rc) : std::string(sqlite3_errstr(rc));
  }
}

void KeyValueStore::endGroup(bool keep) {
  if (groupDepth_ == 0) return;
  if (!keep) groupAbandoned_ = true;
  if (--groupDepth_ > 0) return;
  bool committed = false;
  if (groupOpen_) {
    if (!groupFailed_ && !groupAbandoned_) {
      const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      committed = rc == SQLITE_OK;
      if (!committed) groupError_ = errorText(db_, rc);
    }
    if (!committed && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  groupOpen_ = false;
  std::vector<std::pair<std::string, Value>> writes = std::move(groupWrites_);
  groupWrites_.clear();
  if (committed) {
    ++commits_;
    for (const auto& entry : writes) saved(entry.first);
    return;
  }
  if (writes.empty()) return;
  std::string keys;
  for (const auto& entry : writes) {
    if (keys.find("\"" + entry.first + "\"") != std::string::npos) continue;
    keys += (keys.empty() ? "\"" : ", \"") + entry.first + "\"";
  }
  if (groupAbandoned_) {
    // The action stopped half-way (an exception): the run goes back to the values before it.
    logLine("store: an unfinished change to " + keys + " was dropped; nothing of it was saved");
    for (const auto& entry : writes)
      if (auto it = unsaved_.find(entry.first); it != unsaved_.end()) unsaved_.erase(it);
    return;
  }
  logLine("store: could not save " + keys + " (" + groupError_ +
          "); none of them reached the file and their new values last until the game closes");
  noteUnsaved(groupError_);
  for (auto& entry : writes) keepForTheRun(entry.first, std::move(entry.second));
}

void KeyValueStore::saved(std::string_view key) {
  if (unsaved_.empty()) return;
  if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
}

void KeyValueStore::keepForTheRun(std::string_view key, Value value) {
  if (auto it = unsaved_.find(key); it != unsaved_.end())
    it->second = std::move(value);
  else
    unsaved_.emplace(std::string(key), std::move(value));
}

void KeyValueStore::noteUnsaved(const std::string& reason) {
  // A store that is known not to save says nothing new when a write fails; a healthy or a
  // restored one now has news for the player.
  if (problem_.kind == SaveProblem::Kind::NotSaving) return;
  problem_ = {SaveProblem::Kind::NotSaving, path_, {}, "a write failed: " + reason};
  problemAcknowledged_ = false;
}

void KeyValueStore::unsaved(std::string_view key, int rc, Value value) {
  // The key is named so a bug report can tell what was lost; the value may be private.
  const std::string reason = db_ ? errorText(db_, rc) : std::string(sqlite3_errstr(rc));
  logLine("store: could not save \"" + std::string(key) + "\" (" + reason + "); its new value lasts until the game closes");
  noteUnsaved(reason);
  keepForTheRun(key, std::move(value));
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::dump() const {
  std::map<std::string, std::string, std::less<>> all;
  if (dumpStmt_) {
    int rc;
    while ((rc = sqlite3_step(dumpStmt_)) == SQLITE_ROW) {
      const int type = sqlite3_column_type(dumpStmt_, 1);
      if (type != SQLITE_INTEGER && type != SQLITE_TEXT) continue;
      all.emplace(columnText(dumpStmt_, 0), columnText(dumpStmt_, 1));
    }
    if (rc != SQLITE_DONE)
      logLine(std::string("store: could not list the saved progress (") + sqlite3_errmsg(db_) + ")");
    sqlite3_reset(dumpStmt_);
  }
  for (const auto& [key, value] : unsaved_)
    all[key] = std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value)) : std::get<std::string>(value);
  return {all.begin(), all.end()};
}

}  // namespace bc
