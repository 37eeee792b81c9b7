/*
 * Stores a project as a SQLite database with three tables: meta for format fields, title and
 * times, kv for text entries by namespace and key, and blobs for binary attachments.
 * create_project and open_project return an OpenProject that owns the connection. The other
 * functions run cached statements on it through Query, and multi-row writes go through
 * in_transaction, so each call commits once and refreshes the 'updated' meta time. save_copy
 * writes the live database into a temporary sibling with SQLite's online backup, moves it over the
 * destination and opens the result.
 */
#include "project_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "clock.h"
#include "command_handler.h"
#include "host_error.h"
#include "paths.h"

namespace tarumesa {
namespace {

// IF NOT EXISTS lets open_project run this on every open, so a file lacking a table gains it
// without existing rows being touched.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS kv(ns TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " updated INTEGER NOT NULL, PRIMARY KEY(ns, key)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS blobs(ns TEXT NOT NULL, key TEXT NOT NULL, data BLOB NOT NULL,"
    " updated INTEGER NOT NULL, PRIMARY KEY(ns, key));";

constexpr const char* kInsertMeta = "INSERT INTO meta(key,value) VALUES(?1,?2)";
constexpr const char* kReadMeta = "SELECT value FROM meta WHERE key=?1";
constexpr const char* kTouch = "UPDATE meta SET value=?1 WHERE key='updated'";
constexpr const char* kUpsertEntry =
    "INSERT INTO kv(ns,key,value,updated) VALUES(?1,?2,?3,?4) "
    "ON CONFLICT(ns,key) DO UPDATE SET value=excluded.value, updated=excluded.updated";
constexpr const char* kDeleteEntry = "DELETE FROM kv WHERE ns=?1 AND key=?2";
constexpr const char* kInsertEntry = "INSERT INTO kv(ns,key,value,updated) VALUES(?1,?2,?3,?4)";
constexpr const char* kClearNamespace = "DELETE FROM kv WHERE ns=?1";
// With ?1 = "a" this matches ns "a" and "a.b" (their first two characters equal "a."), but not
// "ab"; with "" every row matches.
constexpr const char* kSelectEntries =
    "SELECT ns,key,value FROM kv "
    "WHERE ?1='' OR ns=?1 OR substr(ns,1,length(?1)+1)=?1||'.' "
    "ORDER BY ns,key";
constexpr const char* kSetTitle =
    "INSERT INTO meta(key,value) VALUES(?1,?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value";
constexpr const char* kSelectBlob = "SELECT data FROM blobs WHERE ns=?1 AND key=?2";
constexpr const char* kUpsertBlob =
    "INSERT INTO blobs(ns,key,data,updated) VALUES(?1,?2,?3,?4) "
    "ON CONFLICT(ns,key) DO UPDATE SET data=excluded.data, updated=excluded.updated";
constexpr const char* kDeleteBlob = "DELETE FROM blobs WHERE ns=?1 AND key=?2";

void apply_connection_settings(Db& db) {
  // A lock held by another connection is waited on for up to 3000 ms before a statement fails as
  // busy.
  sqlite3_busy_timeout(db.handle(), 3000);
  // The rollback journal is deleted after each transaction, and full syncs flush the file before a
  // commit returns.
  db.exec("PRAGMA journal_mode=DELETE");
  db.exec("PRAGMA synchronous=FULL");
}

void create_parent_folders(const std::string& path) {
  fs::path parent = to_path(path).parent_path();
  if (parent.empty()) return;
  std::error_code ec;
  fs::create_directories(parent, ec);
  // The system's message for the failed folder creation becomes the ProjectError.
  if (ec) throw ProjectError::file_access(ec.message());
}

std::optional<std::string> read_meta(Db& db, const char* key) {
  Query q(db, kReadMeta);
  q.bind(1, std::string_view(key));
  if (!q.step()) return std::nullopt;
  return q.text(0);
}

// Signed decimal with an optional sign; anything else reads as 0.
std::int64_t parse_time(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  const std::string& s = *text;
  std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  // A lone sign such as "-" has no digits and reads as 0.
  if (i == s.size()) return 0;
  for (std::size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return 0;
  }
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  // strtoll sets ERANGE on overflow, as for "99999999999999999999", which then reads as 0 instead
  // of the clamped limit.
  return errno == ERANGE ? 0 : v;
}

void touch(Db& db) {
  // Only rewrites an existing 'updated' row; a file without that row gains none.
  Query q(db, kTouch);
  q.bind(1, std::string_view(std::to_string(now_ms()))).run();
}

// Runs `work` in one deferred transaction; any failure rolls the whole of it back.
template <class Work>
void in_transaction(Db& db, Work&& work) {
  db.exec("BEGIN DEFERRED");
  try {
    work();
    // The time is written inside the same transaction, so it commits together with the work or not
    // at all.
    touch(db);
    db.exec("COMMIT");
  } catch (...) {
    // Rolls back only while a transaction is still open, and through sqlite3_exec directly, so a
    // failing ROLLBACK cannot throw and replace the exception being rethrown.
    if (!sqlite3_get_autocommit(db.handle())) sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace

OpenProject create_project(const std::string& path) {
  create_parent_folders(path);
  Db db(path, Db::Mode::ReadWriteCreate);
  // The connection is owned by `project` before any check, so a later throw closes it through the
  // destructor.
  OpenProject project(path, true, std::move(db));
  project.mark = InUseMark(path);
  Db& d = project.db;
  apply_connection_settings(d);
  {
    // ReadWriteCreate also opens an existing file; any table in it means the path already holds a
    // database, which is refused rather than extended.
    Query q(d, "SELECT count(*) FROM sqlite_master WHERE type='table'");
    if (q.step() && q.integer(0) >= 1) throw ProjectError::destination_in_use();
  }
  d.exec(kCreateTables);
  // The application id written here is what has_project_header reads back at offset 68.
  d.exec(("PRAGMA application_id=" + std::to_string(kApplicationId) +
          "; PRAGMA user_version=" + std::to_string(kUserVersion) + ";")
             .c_str());
  const std::string now = std::to_string(now_ms());
  // Plain inserts into a meta table just created; `created` and `updated` share one timestamp.
  const std::pair<const char*, std::string> rows[] = {
      {"format", kFormat}, {"format_version", "1"}, {"created", now},
      {"updated", now},    {"app_version", kAppVersion}, {"title", ""},
  };
  for (const auto& [key, value] : rows) {
    Query q(d, kInsertMeta);
    q.bind(1, std::string_view(key)).bind(2, value).run();
  }
  return project;
}

bool has_project_header(const std::string& path) {
  // SQLite's header: its 16-byte magic text, and the application id big-endian at offset 68.
  constexpr char kMagic[] = "SQLite format 3";
  unsigned char head[72] = {};
  std::ifstream in(to_path(path), std::ios::binary);
  // A file shorter than 72 bytes fails the read and is not a project.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  // sizeof kMagic is 16 because it counts the terminating zero byte, so all 16 bytes of the magic
  // are compared.
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return false;
  // head[68] is widened to 64 bits first, since a byte of 0x80 or more shifted left by 24 would
  // not fit an int.
  const std::int64_t id = (std::int64_t{head[68]} << 24) | (head[69] << 16) | (head[70] << 8) | head[71];
  return id == kApplicationId;
}

OpenProject open_project(const std::string& path, bool untitled) {
  // Checked first, so a missing path or a folder gives not_found rather than a SQLite open error.
  if (!is_existing_file(to_path(path))) throw ProjectError::not_found(path);
  Db db(path, Db::Mode::ReadWrite);
  // Any ProjectError while reading meta, such as a missing meta table or a file that is not a
  // database, is reported as not_a_project.
  try {
    auto format = read_meta(db, "format");
    if (!format || *format != kFormat) throw ProjectError::not_a_project();
  } catch (const ProjectError&) {
    throw ProjectError::not_a_project();
  }
  {
    // The CAST compares the stored text as a number; a version above 1 is refused, and a missing
    // row passes.
    Query q(db, "SELECT CAST(value AS INTEGER) FROM meta WHERE key='format_version'");
    if (q.step() && q.integer(0) > 1) throw ProjectError::too_new(q.integer(0));
  }
  // Settings and table creation come only after the format checks, so a file from another program
  // is not altered.
  apply_connection_settings(db);
  db.exec(kCreateTables);
  OpenProject project(path, untitled, std::move(db));
  if (untitled) project.mark = InUseMark(path);
  return project;
}

ProjectInfo project_info(OpenProject& project) {
  Db& db = project.db;
  ProjectInfo info;
  {
    Query q(db, "SELECT count(*) FROM kv");
    // Counts kv rows only; attachments in blobs are not included.
    if (q.step()) info.entries = q.integer(0);
  }
  info.title = read_meta(db, "title").value_or("");
  // Times are stored as decimal text of now_ms; parse_time reads unreadable text as 0.
  info.created = parse_time(read_meta(db, "created"));
  info.updated = parse_time(read_meta(db, "updated"));
  info.app_version = read_meta(db, "app_version").value_or("");
  info.path = project.path;
  info.untitled = project.untitled;
  return info;
}

std::vector<Entry> project_entries(OpenProject& project, std::string_view prefix) {
  std::vector<Entry> out;
  Query q(project.db, kSelectEntries);
  q.bind(1, prefix);
  while (q.step()) out.push_back({q.text(0), q.text(1), q.text(2)});
  return out;
}

void put_entries(OpenProject& project, const std::vector<EntryChange>& changes) {
  // An empty list returns before any transaction, so the 'updated' time stays as it was.
  if (changes.empty()) return;
  // One timestamp for the whole batch, so every changed row gets the same `updated` value.
  const std::int64_t t = now_ms();
  Db& db = project.db;
  in_transaction(db, [&] {
    // Changes apply in order, so a later change to the same ns and key wins: a put followed by a
    // delete of one key leaves no entry.
    for (const EntryChange& c : changes) {
      if (c.value) {
        Query q(db, kUpsertEntry);
        q.bind(1, c.ns).bind(2, c.key).bind(3, *c.value).bind(4, t).run();
      } else {
        Query q(db, kDeleteEntry);
        q.bind(1, c.ns).bind(2, c.key).run();
      }
    }
  });
}

void replace_namespace(OpenProject& project, std::string_view ns, const std::vector<KeyValue>& pairs) {
  const std::int64_t t = now_ms();
  Db& db = project.db;
  // The clear and the inserts commit together; a key that appears twice in `pairs` fails its
  // INSERT on the primary key, which also rolls back the clear.
  in_transaction(db, [&] {
    {
      Query q(db, kClearNamespace);
      q.bind(1, ns).run();
    }
    for (const auto& [key, value] : pairs) {
      Query q(db, kInsertEntry);
      q.bind(1, ns).bind(2, key).bind(3, value).bind(4, t).run();
    }
  });
}

// Runs outside in_transaction, so it commits on its own and leaves the 'updated' time unchanged.
void set_title(OpenProject& project, std::string_view title) {
  Query q(project.db, kSetTitle);
  q.bind(1, std::string_view("title")).bind(2, title).run();
}

std::optional<Bytes> get_blob(OpenProject& project, std::string_view ns, std::string_view key) {
  Query q(project.db, kSelectBlob);
  q.bind(1, ns).bind(2, key);
  // No row gives nothing; a stored empty attachment comes back as an empty vector.
  if (!q.step()) return std::nullopt;
  return q.blob(0);
}

void put_blob(OpenProject& project, std::string_view ns, std::string_view key, const Bytes* bytes) {
  Db& db = project.db;
  in_transaction(db, [&] {
    if (bytes) {
      Query q(db, kUpsertBlob);
      q.bind(1, ns).bind(2, key).bind_blob(3, *bytes).bind(4, now_ms()).run();
    } else {
      Query q(db, kDeleteBlob);
      q.bind(1, ns).bind(2, key).run();
    }
  });
}

namespace {

// Copies the live database into `copy_path` with SQLite's online backup, 100 pages per step.
void backup_into(Db& source, const fs::path& copy_path) {
  // The destination connection is closed when this function returns, before save_copy moves the
  // file.
  Db copy(path_text(copy_path), Db::Mode::ReadWriteCreate);
  sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
  // When init fails, the reason is recorded on the destination connection, so the error code is
  // read from there.
  if (!backup) copy.fail(sqlite3_errcode(copy.handle()));
  int rc;
  do {
    // Each step copies up to 100 pages; SQLITE_OK means pages remain, SQLITE_DONE means the copy
    // is complete.
    rc = sqlite3_backup_step(backup, 100);
  } while (rc == SQLITE_OK);
  // The backup object is released even after a failed step, before the error is thrown.
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    // A busy or locked source ends the copy; so does any other failure.
    throw sqlite_failure(rc, sqlite3_errstr(rc));
  }
}

}  // namespace

OpenProject save_copy(OpenProject& project, const std::string& destination) {
  // Saving onto the project's own file copies nothing and just reopens it as titled.
  if (same_file(to_path(project.path), to_path(destination))) return open_project(destination, false);
  create_parent_folders(destination);
  const fs::path copy_path = sibling_with_extension(to_path(destination), "tarumesa-tmp");
  std::error_code ignored;
  // Any leftover temporary copy is removed first; errors from the removal are ignored.
  fs::remove(copy_path, ignored);
  std::error_code ec;
  try {
    backup_into(project.db, copy_path);
    // The copy replaces the destination only after the backup has completed, so an existing
    // destination is untouched when the backup fails.
    ec = sys::replace_file(copy_path, to_path(destination));
  } catch (const ProjectError&) {
    fs::remove(copy_path, ignored);
    throw;
  }
  // A failed replace leaves the temporary copy behind, and it is removed here before the system's
  // message is raised.
  if (ec) {
    fs::remove(copy_path, ignored);
    throw ProjectError::file_access(ec.message());
  }
  return open_project(destination, false);
}

}  // namespace tarumesa
