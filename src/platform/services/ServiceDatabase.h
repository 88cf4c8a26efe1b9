#pragma once
// A small SQLite file in the data folder for one service client (analytics queue, accounts,
// games service), apart from the progress store so that none of them can damage progress.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bc {

class ServiceDatabase {
 public:
  // Opens or creates DIR/fileName and applies `schema` (CREATE ... IF NOT EXISTS statements).
  // Never fails: a file that is not a usable database is renamed to fileName.corrupt-<unix time>
  // and a fresh one is started; when no file can be used the data lives in memory for this run.
  // Each of these is one log line starting with `owner`.
  static std::unique_ptr<ServiceDatabase> open(const std::string& dataDir, const std::string& fileName,
                                               const char* schema, std::string_view owner);
  ~ServiceDatabase();
  ServiceDatabase(const ServiceDatabase&) = delete;
  ServiceDatabase& operator=(const ServiceDatabase&) = delete;

  sqlite3* handle() const { return db_; }
  // Empty when the data lives in memory.
  const std::string& path() const { return path_; }
  // The last SQLite error, for log lines.
  std::string lastError() const;

 private:
  ServiceDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

  sqlite3* db_ = nullptr;
  std::string path_;
};

// One prepared statement, finalized on destruction. A statement that failed to prepare answers
// every step with false, so callers check ok() or the step result once.
class SqlStatement {
 public:
  SqlStatement(const ServiceDatabase& db, const char* sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // Parameters count from 1, as in SQL.
  SqlStatement& bind(int index, std::string_view text);
  SqlStatement& bind(int index, std::int64_t value);
  SqlStatement& bind(int index, double value);
  // True while a row is ready to read.
  bool nextRow();
  // Runs a statement that returns no rows; true when it completed.
  bool run();
  std::string text(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

}  // namespace bc
