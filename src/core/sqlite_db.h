// A SQLite connection with its prepared-statement cache, and the one way the host runs SQL.
// Every failure becomes a ProjectError: "file is not a database" as NotAProject, the rest as
// Database with the library's own text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tarumesa {

class ProjectError;

// The ProjectError for a failed SQLite call with result `rc` and the library's text.
ProjectError sqlite_failure(int rc, const char* text);

class Db {
 public:
  enum class Mode { ReadWrite, ReadWriteCreate };

  // Opens `path` as a plain file name (never as a URI).
  Db(const std::string& path, Mode mode);
  ~Db();
  Db(Db&& other) noexcept;
  Db& operator=(Db&& other) noexcept;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  sqlite3* handle() const { return db_; }
  // Runs statements without results (and ignores result rows).
  void exec(const char* sql);
  // The prepared statement for `sql`, prepared once per connection. The cache is keyed by the
  // text's address: pass statement texts that live for the whole program (literals).
  sqlite3_stmt* cached(const char* sql);
  [[noreturn]] void fail(int rc) const;

 private:
  void close() noexcept;

  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

// One run of a cached statement: bind, step, read columns. Resets the statement when it goes
// out of scope, so a statement never stays active after its use.
class Query {
 public:
  Query(Db& db, const char* sql);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& bind(int index, std::string_view text);
  Query& bind(int index, std::int64_t number);
  Query& bind_blob(int index, const std::vector<std::uint8_t>& bytes);
  // True while a row is available; false when the statement is done.
  bool step();
  // Steps a statement that returns no rows of interest.
  void run();

  bool is_null(int column) const;
  std::string text(int column) const;
  std::int64_t integer(int column) const;
  std::vector<std::uint8_t> blob(int column) const;

 private:
  Db& db_;
  sqlite3_stmt* stmt_;
};

}  // namespace tarumesa
