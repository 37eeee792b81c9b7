// Direct looks into a database file, past the host's own code.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarumesa::test {

// Runs `sql` on the file (created when missing) through the given VFS ("unix" bypasses any
// test VFS installed as the default). Fails the test on error.
void sql_exec(const std::filesystem::path& file, const std::string& sql, const char* vfs = "unix");
// All rows of a query, every column as text ("NULL" for null), columns joined by "|".
std::vector<std::string> sql_rows(const std::filesystem::path& file, const std::string& sql,
                                  const char* vfs = "unix");
// The text of a one-row, one-column query.
std::string sql_value(const std::filesystem::path& file, const std::string& sql, const char* vfs = "unix");

}  // namespace tarumesa::test
