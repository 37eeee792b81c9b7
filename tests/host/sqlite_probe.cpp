/*
 * Opens a fresh SQLite connection for each call through the VFS the caller names, runs one piece
 * of SQL, and closes the connection. Failures become gtest expectations rather than exceptions, so
 * the caller still gets a result.
 */
#include "sqlite_probe.h"

#include <gtest/gtest.h>

#include "paths.h"

namespace tarumesa::test {
namespace {

// Owns one connection for a single call. sqlite3_close_v2 in the destructor also releases the
// handle a failed open leaves behind, and it accepts null.
struct Conn {
  sqlite3* db = nullptr;
  Conn(const std::filesystem::path& file, const char* vfs) {
    // path_text supplies the path as the text handed to SQLite, and a missing file is created.
    int rc = sqlite3_open_v2(path_text(file).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errstr(rc);
  }
  ~Conn() { sqlite3_close_v2(db); }
};

}  // namespace

void sql_exec(const std::filesystem::path& file, const std::string& sql, const char* vfs) {
  Conn c(file, vfs);
  char* err = nullptr;
  int rc = sqlite3_exec(c.db, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in: " << sql;
  // sqlite3_free accepts null, so it runs whether or not an error message was set.
  sqlite3_free(err);
}

std::vector<std::string> sql_rows(const std::filesystem::path& file, const std::string& sql, const char* vfs) {
  Conn c(file, vfs);
  std::vector<std::string> rows;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(c.db, sql.c_str(), -1, &stmt, nullptr);
  EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(c.db) << " in: " << sql;
  // A failed prepare skips the loop and yields no rows. Stepping stops at the first result that is
  // not a row, so a step error just ends the list.
  while (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      if (i) row += "|";
      auto* t = sqlite3_column_text(stmt, i);
      // Taking the length from sqlite3_column_bytes keeps embedded NUL bytes, and SQL NULL becomes
      // the text NULL.
      row += t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, i)) : "NULL";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(stmt);
  return rows;
}

std::string sql_value(const std::filesystem::path& file, const std::string& sql, const char* vfs) {
  auto rows = sql_rows(file, sql, vfs);
  EXPECT_EQ(rows.size(), 1u) << sql;
  // A wrong row count already marks the test failed. The first row, or empty text, is still
  // returned so the caller can go on.
  return rows.empty() ? "" : rows[0];
}

}  // namespace tarumesa::test
