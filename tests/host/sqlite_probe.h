// Direct looks into a database file, past the host's own code.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarumesa::test {

// The system's own SQLite VFS, which bypasses any test VFS installed as the default.
#ifdef _WIN32
inline constexpr const char* kSystemVfs = "win32";
#else
inline constexpr const char* kSystemVfs = "unix";
#endif

// Runs `sql` on the file (created when missing) through the given VFS. Fails the test on error.
void sql_exec(const std::filesystem::path& file, const std::string& sql, const char* vfs = kSystemVfs);
// All rows of a query, every column as text ("NULL" for null), columns joined by "|".
std::vector<std::string> sql_rows(const std::filesystem::path& file, const std::string& sql,
                                  const char* vfs = kSystemVfs);
// The text of a one-row, one-column query.
std::string sql_value(const std::filesystem::path& file, const std::string& sql, const char* vfs = kSystemVfs);

}  // namespace tarumesa::test
