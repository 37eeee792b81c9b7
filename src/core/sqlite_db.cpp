/*
 * Wraps a SQLite connection. Db owns the handle and a cache of prepared statements keyed by the
 * address of their SQL text. Query borrows one cached statement for a single use and resets it
 * when destroyed, so the next Query on the same text starts clean. Every failure goes through fail
 * and sqlite_failure.
 */
#include "sqlite_db.h"

#include <sqlite3.h>

#include "host_error.h"

namespace tarumesa {

ProjectError sqlite_failure(int rc, const char* text) {
  // Extended result codes are on, so only the low 8 bits are compared, and every NOTADB variant
  // maps to not_a_project.
  if ((rc & 0xff) == SQLITE_NOTADB) return ProjectError::not_a_project();
  return ProjectError::database(text ? text : sqlite3_errstr(rc));
}

Db::Db(const std::string& path, Mode mode) {
  // This SQLite build reads names starting with "file:" as URIs; a leading "./" keeps such a
  // name a plain relative file name.
  std::string name = path.rfind("file:", 0) == 0 ? "./" + path : path;
  int flags = SQLITE_OPEN_READWRITE;
  if (mode == Mode::ReadWriteCreate) flags |= SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still return a handle; its message is read before close releases it.
    ProjectError error = sqlite_failure(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    close();
    throw error;
  }
  // Extended codes give finer errors; this is why sqlite_failure masks them.
  sqlite3_extended_result_codes(db_, 1);
}

Db::~Db() { close(); }

Db::Db(Db&& other) noexcept : db_(other.db_), cache_(std::move(other.cache_)) {
  // The moved-from object is left empty, so its destructor closes nothing.
  other.db_ = nullptr;
  other.cache_.clear();
}

Db& Db::operator=(Db&& other) noexcept {
  if (this != &other) {
    // The current connection and its statements are released before the other's are taken over.
    close();
    db_ = other.db_;
    cache_ = std::move(other.cache_);
    other.db_ = nullptr;
    other.cache_.clear();
  }
  return *this;
}

void Db::close() noexcept {
  // Statements are finalized first; otherwise sqlite3_close_v2 would only defer closing until they
  // were finalized.
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  cache_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Db::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc);
}

sqlite3_stmt* Db::cached(const char* sql) {
  auto it = cache_.find(sql);
  if (it != cache_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  // PERSISTENT tells SQLite the statement will be reused for a long time, as it stays cached for
  // the life of the connection.
  int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) fail(rc);
  // Two equal texts at different addresses get separate cache entries and separate statements.
  cache_.emplace(sql, stmt);
  return stmt;
}

void Db::fail(int rc) const { throw sqlite_failure(rc, sqlite3_errmsg(db_)); }

Query::Query(Db& db, const char* sql) : db_(db), stmt_(db.cached(sql)) {}

Query::~Query() {
  // Bindings use SQLITE_STATIC and point into the caller's memory, so they are cleared along with
  // the reset.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Query& Query::bind(int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty text must stay text.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_STATIC means SQLite does not copy the text; it must stay alive until the statement has
  // stepped.
  int rc = sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc != SQLITE_OK) db_.fail(rc);
  return *this;
}

Query& Query::bind(int index, std::int64_t number) {
  int rc = sqlite3_bind_int64(stmt_, index, number);
  if (rc != SQLITE_OK) db_.fail(rc);
  return *this;
}

Query& Query::bind_blob(int index, const std::vector<std::uint8_t>& bytes) {
  // Zero bytes are bound as an empty blob, not as NULL.
  int rc = bytes.empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                         : sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_STATIC);
  if (rc != SQLITE_OK) db_.fail(rc);
  return *this;
}

bool Query::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // fail always throws, so no return is needed after it.
  db_.fail(rc);
}

void Query::run() {
  // Steps until SQLITE_DONE, discarding any rows.
  while (step()) {
  }
}

bool Query::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Query::text(int column) const {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  int n = sqlite3_column_bytes(stmt_, column);
  // The text is fetched before its byte count, so `n` is the length of that text; a NULL column
  // gives an empty string.
  return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::int64_t Query::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::vector<std::uint8_t> Query::blob(int column) const {
  auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  int n = sqlite3_column_bytes(stmt_, column);
  // A zero-length blob also gives a null pointer, and comes back as an empty vector.
  return p ? std::vector<std::uint8_t>(p, p + n) : std::vector<std::uint8_t>();
}

}  // namespace tarumesa
