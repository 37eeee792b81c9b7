/*
 * Exercises the project-file layer against real SQLite files in a temporary folder. Each test acts
 * through an OpenProject and then checks the file directly with sql_value, sql_rows and sql_exec,
 * each of which opens its own connection, so the checks see what reached the disk. Errors arrive
 * as ProjectError, whose kind and what() text are compared exactly. Refused opens and failed
 * writes must leave the file's rows, or its bytes, as they were.
 */
#include "paths.h"
#include "project_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <list>

#include "host_error.h"
#include "host_fixture.h"
#include "sqlite_probe.h"

namespace tarumesa::test {
namespace {

const std::string kNotAProject = "File ini bukan file proyek Tarumesa (.tarumesa).";

class ProjectFileTest : public ::testing::Test {
 protected:
  // Every name resolves inside this test's own temporary folder, and subfolders in the name are
  // allowed.
  fs::path file(const std::string& name = "rumah.tarumesa") const { return tmp / name; }
  OpenProject make(const std::string& name = "rumah.tarumesa") { return create_project(file(name).string()); }
  // Reads the 'updated' meta row straight from the file. set_updated plants a known value so a
  // test can tell whether a later call changed it.
  std::string updated_of(const fs::path& f) { return sql_value(f, "SELECT value FROM meta WHERE key='updated'"); }
  void set_updated(const fs::path& f, const std::string& v) {
    sql_exec(f, "UPDATE meta SET value='" + v + "' WHERE key='updated'");
  }
  // Rows come back as ns|key|value sorted by ns and key, so expectations do not depend on
  // insertion order.
  std::vector<std::string> kv_rows(const fs::path& f) { return sql_rows(f, "SELECT ns,key,value FROM kv ORDER BY ns,key"); }

  TempDir tmp;
};

TEST_F(ProjectFileTest, CreateWritesHeaderTablesAndMetaInOrder) {
  { OpenProject p = make("sub/dir/rumah.tarumesa"); EXPECT_TRUE(p.untitled); }
  fs::path f = file("sub/dir/rumah.tarumesa");

  std::ifstream in(f, std::ios::binary);
  // The SQLite header's application_id is the big-endian four-byte field at offset 68, so reading
  // 72 bytes reaches it.
  char header[72];
  in.read(header, sizeof header);
  EXPECT_EQ(std::string(header + 68, 4), "TARU");  // 0x54415255, big-endian
  EXPECT_EQ(sql_value(f, "PRAGMA user_version"), "1");
  EXPECT_EQ(sql_value(f, "PRAGMA application_id"), "1413567061");
  EXPECT_EQ(sql_rows(f, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            (std::vector<std::string>{"blobs", "kv", "meta"}));
  // With no views or triggers here, the schema is exactly the three tables above.
  EXPECT_EQ(sql_rows(f, "SELECT name FROM sqlite_master WHERE type IN ('view','trigger')").size(), 0u);

  // Rows are read in rowid order, so meta must be written in this sequence, with created and
  // updated equal at creation.
  auto meta = sql_rows(f, "SELECT key, value FROM meta ORDER BY rowid");
  ASSERT_EQ(meta.size(), 6u);
  EXPECT_EQ(meta[0], "format|tarumesa-project");
  EXPECT_EQ(meta[1], "format_version|1");
  EXPECT_EQ(meta[4], "app_version|2.1.0");
  EXPECT_EQ(meta[5], "title|");
  std::string created = meta[2].substr(meta[2].find('|') + 1);
  EXPECT_EQ(meta[3], "updated|" + created);
  EXPECT_GT(std::stoll(created), 1600000000000LL);
  // The delete journal mode means a rollback journal and no WAL files beside the project.
  EXPECT_EQ(sql_value(f, "PRAGMA journal_mode"), "delete");
}

TEST_F(ProjectFileTest, CreateRefusesADatabaseThatHoldsATable) {
  // A database that already holds any other table must not become a project; afterwards it still
  // has exactly one table.
  sql_exec(file(), "CREATE TABLE lain(x); INSERT INTO lain VALUES(7);");
  try {
    make();
    FAIL() << "created over another database";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), ProjectError::Kind::DestinationInUse);
    EXPECT_STREQ(e.what(), "Lokasi tujuan sudah berisi data lain.");
  }
  EXPECT_EQ(sql_rows(file(), "SELECT name FROM sqlite_master").size(), 1u);
}

TEST_F(ProjectFileTest, CreateReportsAFolderThatCannotBeMade) {
  // A regular file stands where a parent folder must go. Folder creation therefore fails, reported
  // as FileAccess with this message prefix.
  write_text(file("berkas"), "bukan folder");
  try {
    make("berkas/rumah.tarumesa");
    FAIL();
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), ProjectError::Kind::FileAccess);
    EXPECT_EQ(std::string(e.what()).rfind("Gagal mengakses file: ", 0), 0u) << e.what();
  }
}

// One way a path can fail to be a project: make prepares the path, and kind and message are what
// open_project must throw.
struct WrongFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  ProjectError::Kind kind;
  std::string message;  // empty: the NotFound text with the path
};

const char* kMetaOnly = "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);";

class OpenWrongFile : public ProjectFileTest, public ::testing::WithParamInterface<WrongFile> {};

TEST_P(OpenWrongFile, IsRefusedWithItsMessageAndLeftUnchanged) {
  const WrongFile& c = GetParam();
  fs::path f = file();
  c.make(f);
  // Keeps the file's bytes before the open, so the check afterwards proves a refused open wrote
  // nothing. It is empty for missing paths and folders.
  std::string before = fs::exists(f) && fs::is_regular_file(f) ? read_text(f) : "";
  try {
    open_project(f.string(), false);
    FAIL() << "opened";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), c.kind);
    EXPECT_EQ(e.what(), c.message.empty() ? "File tidak ditemukan: " + f.string() : c.message);
  }
  // Only regular files have bytes to compare; missing paths and folders are skipped.
  if (fs::is_regular_file(f)) {
    EXPECT_EQ(read_text(f), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenWrongFile,
    ::testing::Values(
        WrongFile{"missing", [](const fs::path&) {}, ProjectError::Kind::NotFound, ""},
        WrongFile{"folder", [](const fs::path& f) { fs::create_directory(f); }, ProjectError::Kind::NotFound, ""},
        WrongFile{"text_file", [](const fs::path& f) { write_text(f, "Ini hanya catatan biasa, bukan basis data.\n"); },
                  ProjectError::Kind::NotAProject, kNotAProject},
        WrongFile{"sqlite_without_meta", [](const fs::path& f) { sql_exec(f, "CREATE TABLE kv(x);"); },
                  ProjectError::Kind::NotAProject, kNotAProject},
        WrongFile{"empty_file", [](const fs::path& f) { write_text(f, ""); }, ProjectError::Kind::NotAProject,
                  kNotAProject},
        WrongFile{"no_format_row",
                  [](const fs::path& f) { sql_exec(f, std::string(kMetaOnly) + "INSERT INTO meta VALUES('title','x');"); },
                  ProjectError::Kind::NotAProject, kNotAProject},
        WrongFile{"other_format",
                  [](const fs::path& f) {
                    // A trailing space in the format value is enough for refusal, so the match is
                    // exact.
                    sql_exec(f, std::string(kMetaOnly) + "INSERT INTO meta VALUES('format','tarumesa-project ');");
                  },
                  ProjectError::Kind::NotAProject, kNotAProject},
        WrongFile{"format_version_2",
                  [](const fs::path& f) {
                    // A higher format_version is reported as TooNew, with the version number in
                    // the message, rather than as NotAProject.
                    sql_exec(f, std::string(kMetaOnly) +
                                    "INSERT INTO meta VALUES('format','tarumesa-project'),('format_version','2');");
                  },
                  ProjectError::Kind::TooNew,
                  "File proyek dibuat dengan versi aplikasi yang lebih baru (format 2). Perbarui aplikasi Tarumesa."}),
    [](const ::testing::TestParamInfo<WrongFile>& info) { return std::string(info.param.name); });

// The refused open must not create kv or blobs first, so only meta remains.
TEST_F(ProjectFileTest, TooNewFileGainsNoTables) {
  sql_exec(file(), std::string(kMetaOnly) + "INSERT INTO meta VALUES('format','tarumesa-project'),('format_version','12');");
  EXPECT_THROW(open_project(file().string(), false), ProjectError);
  EXPECT_EQ(sql_rows(file(), "SELECT name FROM sqlite_master WHERE type='table'").size(), 1u);
}

// A file with only meta and kv, and no format_version or blobs table, still opens. Missing meta
// rows read as empty text or zero, and put_blob then works, so the blobs table is in place.
TEST_F(ProjectFileTest, OlderFileWithoutVersionOrBlobsOpensAndGainsBlobs) {
  sql_exec(file(), std::string(kMetaOnly) +
                       "CREATE TABLE kv(ns TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated INTEGER NOT NULL,"
                       " PRIMARY KEY(ns,key)) WITHOUT ROWID;"
                       "INSERT INTO meta VALUES('format','tarumesa-project');"
                       "INSERT INTO kv VALUES('legacy.ls','a','1',5);");
  OpenProject p = open_project(file().string(), false);
  ProjectInfo info = project_info(p);
  EXPECT_EQ(info.entries, 1);
  EXPECT_EQ(info.title, "");
  EXPECT_EQ(info.app_version, "");
  EXPECT_EQ(info.created, 0);
  Bytes data = bytes_of("foto");
  put_blob(p, "legacy.idb.foto", "1", &data);
  EXPECT_EQ(get_blob(p, "legacy.idb.foto", "1"), data);
}

TEST_F(ProjectFileTest, TimesReadAsSignedDecimalsOrZero) {
  // Only an optional sign followed by digits that fit in int64 counts. A leading space, trailing
  // letters, a bare sign or an overflowing value all read as 0.
  const std::pair<std::string, std::int64_t> cases[] = {
      {"1700000000123", 1700000000123}, {"+12", 12}, {"-5", -5}, {"", 0}, {"abc", 0},
      {"12x", 0}, {" 12", 0}, {"+", 0}, {"99999999999999999999", 0}};
  OpenProject p = make();
  for (const auto& [text, expected] : cases) {
    sql_exec(file(), "UPDATE meta SET value='" + text + "' WHERE key='created'");
    EXPECT_EQ(project_info(p).created, expected) << "created='" << text << "'";
  }
  // A missing created row also reads as 0.
  sql_exec(file(), "DELETE FROM meta WHERE key='created'");
  EXPECT_EQ(project_info(p).created, 0);
}

TEST_F(ProjectFileTest, PrefixQueriesTakeTheNamespaceAndItsSubNamespaces) {
  OpenProject p = make();
  std::vector<EntryChange> all;
  std::list<std::string> values;  // the changes view these texts
  // Prefixes match whole dot-separated parts, so legacyold and bimsub stay outside. '_' in a_b
  // must match only itself, so axb is excluded.
  for (const char* ns : {"legacy", "legacy.ls", "legacy.idb.ver", "legacyold", "bim", "bim.sub", "bimsub", "a_b", "axb"}) {
    all.push_back({ns, "k", values.emplace_back(std::string("v-") + ns)});
  }
  put_entries(p, all);
  auto namespaces = [&](const std::string& prefix) {
    std::vector<std::string> out;
    for (const Entry& e : project_entries(p, prefix)) out.push_back(e.ns);
    return out;
  };
  using V = std::vector<std::string>;
  // Results are sorted by namespace, and a prefix includes the namespace itself.
  EXPECT_EQ(namespaces("legacy"), (V{"legacy", "legacy.idb.ver", "legacy.ls"}));
  EXPECT_EQ(namespaces("bim"), (V{"bim", "bim.sub"}));
  EXPECT_EQ(namespaces("legacy.idb"), (V{"legacy.idb.ver"}));
  // leg is only part of a name part, so nothing matches, and an empty prefix returns every entry.
  EXPECT_EQ(namespaces("leg"), V{});
  EXPECT_EQ(namespaces("a_b"), V{"a_b"});
  EXPECT_EQ(namespaces("").size(), all.size());
}

TEST_F(ProjectFileTest, EntriesComeInByteOrder) {
  OpenProject p = make();
  // The expected order is plain byte order: uppercase before lowercase, and multi-byte UTF-8 after
  // ASCII.
  put_entries(p, {{"n", "b", "2"}, {"n", "\xc3\xa9", "3"}, {"n", "B", "1"}, {"n", "a", "4"}});
  std::vector<std::string> keys;
  for (const Entry& e : project_entries(p, "n")) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "\xc3\xa9"}));
}

TEST_F(ProjectFileTest, PutUpsertsDeletesAndLetsLaterItemsWin) {
  OpenProject p = make();
  // An empty string is a stored value, distinct from nullopt, which deletes the entry.
  put_entries(p, {{"legacy.ls", "a", "1"}, {"legacy.ls", "b", "2"}, {"legacy.ls", "c", std::string()}});
  // Changes apply in list order: b ends as y, d is set and then deleted, and deleting a key that
  // is absent raises no error.
  put_entries(p, {{"legacy.ls", "a", std::nullopt},  // delete
                  {"legacy.ls", "nope", std::nullopt},  // deleting what is not there is fine
                  {"legacy.ls", "b", "x"},
                  {"legacy.ls", "b", "y"},
                  {"legacy.ls", "d", "1"},
                  {"legacy.ls", "d", std::nullopt}});
  EXPECT_EQ(kv_rows(file()), (std::vector<std::string>{"legacy.ls|b|y", "legacy.ls|c|"}));
}

TEST_F(ProjectFileTest, EmptyPutLeavesUpdatedAndAnyWriteTouchesIt) {
  OpenProject p = make();
  set_updated(file(), "5");
  put_entries(p, {});
  EXPECT_EQ(updated_of(file()), "5");
  // A title change does not count as a data write, so updated stays at 5.
  set_title(p, "Rumah Tinggal");
  EXPECT_EQ(updated_of(file()), "5");
  EXPECT_EQ(project_info(p).title, "Rumah Tinggal");

  // Each of these moves updated, including replacing a namespace that has no rows with nothing.
  const std::function<void()> writes[] = {
      [&] { put_entries(p, {{"a", "b", "c"}}); },
      [&] { replace_namespace(p, "kosong", {}); },
      [&] { Bytes b{1, 2}; put_blob(p, "bim", "ifc", &b); },
      [&] { put_blob(p, "bim", "ifc", nullptr); },
  };
  for (const auto& write : writes) {
    set_updated(file(), "5");
    write();
    // The bound only has to sit far above the planted 5.
    EXPECT_GT(std::stoll(updated_of(file())), 1600000000000LL);
  }
}

TEST_F(ProjectFileTest, ReplaceNamespaceKeepsSubNamespacesAndRollsBackDuplicates) {
  OpenProject p = make();
  // Replacing docs removes its own keys but keeps docs.sub.
  put_entries(p, {{"docs", "a", "1"}, {"docs", "b", "2"}, {"docs.sub", "a", "3"}});
  replace_namespace(p, "docs", {{"c", "4"}});
  EXPECT_EQ(kv_rows(file()), (std::vector<std::string>{"docs|c|4", "docs.sub|a|3"}));

  set_updated(file(), "5");
  // A duplicate key in the replacement fails the whole call as one transaction, so the rows and
  // updated stay as before.
  EXPECT_THROW(replace_namespace(p, "docs", {{"x", "1"}, {"x", "2"}}), ProjectError);
  EXPECT_EQ(kv_rows(file()), (std::vector<std::string>{"docs|c|4", "docs.sub|a|3"}));
  EXPECT_EQ(updated_of(file()), "5");

  replace_namespace(p, "docs", {});
  EXPECT_EQ(kv_rows(file()), (std::vector<std::string>{"docs.sub|a|3"}));
  // The connection is usable after the failed transaction.
  put_entries(p, {{"docs", "z", "9"}});
  EXPECT_EQ(project_entries(p, "docs").size(), 2u);
}

TEST_F(ProjectFileTest, BlobsKeepEmptyAndBinaryBytes) {
  OpenProject p = make();
  // Zero bytes inside the data and an empty blob must both round-trip, and an empty blob differs
  // from a missing one, which reads as nullopt.
  Bytes binary{0, 255, 0, 7};
  Bytes empty;
  put_blob(p, "bim", "ifc", &binary);
  put_blob(p, "bim", "kosong", &empty);
  EXPECT_EQ(get_blob(p, "bim", "ifc"), binary);
  EXPECT_EQ(get_blob(p, "bim", "kosong"), empty);
  EXPECT_EQ(get_blob(p, "bim", "tidak-ada"), std::nullopt);
  // A null pointer deletes the blob.
  put_blob(p, "bim", "ifc", nullptr);
  EXPECT_EQ(get_blob(p, "bim", "ifc"), std::nullopt);
  EXPECT_EQ(project_info(p).entries, 0);  // attachments are not entries
}

TEST_F(ProjectFileTest, ALockedFileFailsAfterTheBusyTimeout) {
  OpenProject p = make();
  // A second connection takes the write lock with BEGIN IMMEDIATE, so the project's write has to
  // wait for it.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_text(file()).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto start = std::chrono::steady_clock::now();
  try {
    put_entries(p, {{"a", "b", "c"}});
    FAIL();
  } catch (const ProjectError& e) {
    EXPECT_STREQ(e.what(), "Gagal membaca/menulis file proyek: database is locked");
  }
  // The call must wait at least 2900 ms before failing, rather than failing at once.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Once the lock is released, the same write succeeds, so the project's connection survived the
  // failure.
  put_entries(p, {{"a", "b", "c"}});
  EXPECT_EQ(kv_rows(file()).size(), 1u);
}

TEST_F(ProjectFileTest, SaveCopyOfALockedFileFailsAndLeavesNothingBehind) {
  OpenProject p = make();
  put_entries(p, {{"a", "b", "c"}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_text(file()).c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE under the rollback journal blocks readers too, so even reading the source for
  // the copy fails.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    save_copy(p, file("salinan.tarumesa").string());
    FAIL() << "copied a locked file";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), ProjectError::Kind::Database);
    EXPECT_STREQ(e.what(), "Gagal membaca/menulis file proyek: database is locked");
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Neither the destination nor its -tmp sibling may remain after the failure.
  EXPECT_FALSE(fs::exists(file("salinan.tarumesa")));
  EXPECT_FALSE(fs::exists(file("salinan.tarumesa-tmp")));
}

#ifndef _WIN32  // ':' and '?' cannot stand in a Windows file name
// The name must be treated as a path rather than a URI, so a file with the full name appears in
// the current folder.
TEST_F(ProjectFileTest, NamesThatLookLikeUrisArePlainFiles) {
  const fs::path old = fs::current_path();
  // The working folder is changed for the whole process and set back below.
  fs::current_path(tmp.path());
  { OpenProject p = create_project("file:rumah.tarumesa?mode=memory"); }
  EXPECT_TRUE(fs::is_regular_file(tmp / "file:rumah.tarumesa?mode=memory"));
  fs::current_path(old);
}
#endif

TEST_F(ProjectFileTest, SaveCopyWritesACompleteTitledCopyAndNoTempFile) {
  OpenProject p = make();
  put_entries(p, {{"legacy.ls", "rab", "{\"v\":1}"}});
  Bytes photo{9, 8, 7};
  put_blob(p, "legacy.idb.foto", "1", &photo);
  set_title(p, "Gudang");
  fs::path dest = tmp / "baru/folder/Gudang.tarumesa";
  fs::create_directories(dest.parent_path());
  // A leftover -tmp file from an earlier copy must not stop the copy and must be gone afterwards.
  write_text(tmp / "baru/folder/Gudang.tarumesa-tmp", "sisa salinan lama");

  // The copy opens as a titled project at dest and holds the entries, blob, title and
  // application_id, and it passes integrity_check.
  OpenProject copy = save_copy(p, dest.string());
  EXPECT_FALSE(copy.untitled);
  EXPECT_EQ(copy.path, dest.string());
  EXPECT_FALSE(fs::exists(tmp / "baru/folder/Gudang.tarumesa-tmp"));
  EXPECT_EQ(kv_rows(dest), (std::vector<std::string>{"legacy.ls|rab|{\"v\":1}"}));
  EXPECT_EQ(get_blob(copy, "legacy.idb.foto", "1"), photo);
  EXPECT_EQ(project_info(copy).title, "Gudang");
  EXPECT_EQ(sql_value(dest, "PRAGMA application_id"), "1413567061");
  EXPECT_EQ(sql_value(dest, "PRAGMA integrity_check"), "ok");
  // The two files go their own ways.
  put_entries(copy, {{"legacy.ls", "rab", "{\"v\":2}"}});
  EXPECT_EQ(kv_rows(file()), (std::vector<std::string>{"legacy.ls|rab|{\"v\":1}"}));
}

TEST_F(ProjectFileTest, SaveCopyReplacesAnExistingDestination) {
  OpenProject p = make();
  put_entries(p, {{"a", "k", "baru"}});
  { OpenProject old = make("lama.tarumesa"); put_entries(old, {{"a", "k", "lama"}, {"a", "k2", "lama"}}); }
  // An existing destination is replaced wholly rather than merged, so k2 disappears.
  OpenProject copy = save_copy(p, file("lama.tarumesa").string());
  EXPECT_EQ(kv_rows(file("lama.tarumesa")), (std::vector<std::string>{"a|k|baru"}));
}

TEST_F(ProjectFileTest, SaveCopyOntoItselfReopens) {
  OpenProject p = make();
  put_entries(p, {{"a", "k", "v"}});
  // The '.' spells the source file differently. Saving onto it still yields a titled project with
  // its data and no leftover -tmp file.
  fs::path same_through_other_name = tmp / "." / "rumah.tarumesa";
  OpenProject again = save_copy(p, same_through_other_name.string());
  EXPECT_FALSE(again.untitled);
  EXPECT_FALSE(fs::exists(file("rumah.tarumesa-tmp")));
  EXPECT_EQ(project_entries(again, "").size(), 1u);
}

}  // namespace
}  // namespace tarumesa::test
