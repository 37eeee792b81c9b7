/*
 * Tests the host's file commands through HostTest: the recent list and its JSON file, the recovery
 * files found at start-up, the project named on the command line, recovery_discard, export_write
 * and read_file_bytes. Each test drives the host with ok, fails or call_raw, then checks the data
 * folder or the test folder directly. The expected system error texts are chosen per platform, so
 * the same assertions hold on Windows and elsewhere.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>

#include "win_text.h"
#else
#include <sys/stat.h>
#endif

#include <fstream>

#include "host_fixture.h"
#include "sqlite_probe.h"

namespace tarumesa::test {
namespace {

// Expected for a missing file on both platforms, while the two folder texts below follow the
// system.
const std::string kNoSuchFile = "No such file or directory";
// The system's texts for a missing folder and for writing over a folder.
#ifdef _WIN32
const std::string kFolderMissing = sys::windows_error(ERROR_PATH_NOT_FOUND).message();
// On Windows writing over a folder is reported as access denied, so that message stands for the
// folder case.
const std::string kIsAFolder = sys::windows_error(ERROR_ACCESS_DENIED).message();
#else
const std::string kFolderMissing = kNoSuchFile;
const std::string kIsAFolder = "Is a directory";
#endif

using FilesTest = HostTest;

json entry(const std::string& ns, const std::string& key, const std::string& value) {
  return {{"ns", ns}, {"key", key}, {"value", value}};
}

// A titled project file made through the commands and closed again.
fs::path make_titled(HostTest& t, const std::string& name, const std::string& title = "") {
  t.ok("project_new");
  if (!title.empty()) t.ok("project_set_title", {{"title", title}});
  fs::path path = t.tmp / name;
  // project_save_as turns the untitled project into this file and records it in the recent list.
  t.ok("project_save_as", {{"path", path.string()}});
  // Closing without discard keeps the file on disk, so the next project_new starts clean.
  t.ok("project_close", {{"discard", false}});
  return path;
}

// The recent paths in the order app_startup reports them, newest first.
json recent_paths(HostTest& t) {
  json out = json::array();
  json startup = t.ok("app_startup");
  for (const json& r : startup["recent"]) out.push_back(r["path"]);
  return out;
}

// Thirteen saves overflow the twelve-item list, so the oldest, p0, falls off; reopening p3 puts it
// ahead of p12, which leaves p1 last.
TEST_F(FilesTest, RecentListKeepsTwelveNewestFirstInItsFileFormat) {
  std::vector<fs::path> files;
  for (int i = 0; i < 13; ++i) files.push_back(make_titled(*this, "p" + std::to_string(i) + ".tarumesa"));
  ok("project_open", {{"path", files[3].string()}});  // opened again: moves to the front
  json paths = recent_paths(*this);
  ASSERT_EQ(paths.size(), 12u);
  EXPECT_EQ(paths[0], files[3].string());
  EXPECT_EQ(paths[1], files[12].string());
  EXPECT_EQ(paths[11], files[1].string());  // p0 was pushed out
  for (const json& p : paths) EXPECT_NE(p, files[0].string());

  // The file's exact form for one item, and for none.
  for (int i = 0; i < 13; ++i) ok("recent_remove", {{"path", files[i].string()}});
  // With every item removed, the file is written as an empty array rather than deleted.
  EXPECT_EQ(read_text(data_dir() / "recent.json"), "[]");
  ok("project_open", {{"path", files[5].string()}});
  // opened is a time the test cannot know, so it is read back and spliced into the expected text;
  // the rest fixes the two-space indentation and the field order path, title, opened, exists.
  json item = json::parse(read_text(data_dir() / "recent.json"))[0];
  EXPECT_EQ(read_text(data_dir() / "recent.json"),
            "[\n  {\n    \"path\": " + json(files[5].string()).dump() + ",\n    \"title\": \"\",\n    \"opened\": " +
                std::to_string(item["opened"].get<std::int64_t>()) + ",\n    \"exists\": true\n  }\n]");
  // No part file may be left next to recent.json once the write is done.
  EXPECT_FALSE(fs::exists(data_dir() / "recent.tarumesa-part"));
}

// A path through .., a symbolic link and a relative name all lead to one file, so the list keeps
// one item; the stored path is the last text given, here the relative Rumah.tarumesa.
TEST_F(FilesTest, OneFileThroughSeveralPathsIsOneRecentItem) {
  fs::path file = make_titled(*this, "Rumah.tarumesa", "Rumah");
  fs::create_directory(tmp / "sub");
  ok("project_open", {{"path", (tmp / "sub" / ".." / "Rumah.tarumesa").string()}});
#ifndef _WIN32  // links to files need extra rights on Windows
  fs::create_symlink(file, tmp / "tautan.tarumesa");
  ok("project_open", {{"path", (tmp / "tautan.tarumesa").string()}});
#endif
  const fs::path old = fs::current_path();
  // The relative open must resolve against the test folder, so the working directory is switched
  // for that one call.
  fs::current_path(tmp.path());
  ok("project_open", {{"path", "Rumah.tarumesa"}});
  fs::current_path(old);
  json recent = ok("app_startup")["recent"];
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0]["path"], "Rumah.tarumesa");
  EXPECT_EQ(recent[0]["title"], "Rumah");
}

// A deleted file stays on the list and app_startup marks it exists false; a is second because b
// was saved later.
TEST_F(FilesTest, DeletedFilesStayListedAsMissingUntilRemoved) {
  fs::path a = make_titled(*this, "a.tarumesa");
  fs::path b = make_titled(*this, "b.tarumesa");
  fs::remove(a);
  json recent = ok("app_startup")["recent"];
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0]["exists"], true);
  EXPECT_EQ(recent[1]["exists"], false);
  // recent_remove compares the path text as given, so the same file spelled differently removes
  // nothing.
  ok("recent_remove", {{"path", "./" + a.string()}});  // not the same text: nothing removed
  EXPECT_EQ(recent_paths(*this).size(), 2u);
  ok("recent_remove", {{"path", a.string()}});
  EXPECT_EQ(recent_paths(*this), json::array({b.string()}));
}

// An empty text, a non-array, an item without exists, opened as a string, a title that is not
// UTF-8, a non-object item and cut-off JSON each make the whole list read as empty.
TEST_F(FilesTest, AnUnusableRecentFileReadsAsEmpty) {
  const std::string bad[] = {
      "",
      "{}",
      "[{\"path\":\"a\",\"title\":\"t\",\"opened\":1}]",
      "[{\"path\":\"a\",\"title\":\"t\",\"opened\":\"1\",\"exists\":true}]",
      "[{\"path\":\"a\",\"title\":\"\xff\",\"opened\":1,\"exists\":true}]",
      "[1]",
      "[{\"path\":\"a\",",
  };
  fs::create_directories(data_dir());
  for (const std::string& text : bad) {
    write_text(data_dir() / "recent.json", text);
    EXPECT_EQ(ok("app_startup")["recent"], json::array()) << text;
  }
  write_text(data_dir() / "recent.json", "[{\"path\":\"a\",\"title\":\"t\",\"opened\":1,\"exists\":true}]");
  // A well-formed item whose path does not exist is kept but marked missing.
  EXPECT_EQ(ok("app_startup")["recent"][0]["exists"], false);
}

// Only recovery files that hold entries are listed, with the newest updated first; a new empty
// project that is no longer open is deleted at start-up, and the one still open is left alone.
TEST_F(FilesTest, StartupListsRecoveryFilesWithDataAndDropsAbandonedOnes) {
  json older = new_project_with(json::array({entry("a", "1", "x")}));
  json empty = ok("project_new");
  json newer = new_project_with(json::array({entry("a", "1", "x"), entry("a", "2", "y")}));
  json current = ok("project_new");  // open and empty: neither listed nor deleted
  // Setting updated directly fixes the order: newer, at 2000, lists before older, at 1000.
  sql_exec(older["path"].get<std::string>(), "UPDATE meta SET value='1000' WHERE key='updated'");
  sql_exec(newer["path"].get<std::string>(), "UPDATE meta SET value='2000' WHERE key='updated'");

  // Files that cannot be opened stay where they are, unlisted.
  write_text(recovery_dir() / "proyek-1.tarumesa", "rusak");
  // A database with the project meta at format_version 3 is also neither listed nor deleted.
  sql_exec(recovery_dir() / "proyek-2.tarumesa",
           "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
           "INSERT INTO meta VALUES('format','tarumesa-project'),('format_version','3');"
           "CREATE TABLE kv(ns,key,value,updated); INSERT INTO kv VALUES('a','b','c',1);");
  // Other extensions are no recovery files, whatever they hold.
  for (const char* name : {"proyek-3.tarumesa-tmp", "proyek-4.TARUMESA", "proyek-5.tarumesa-part"}) {
    // Copies of a valid recovery file under a temporary, an upper-case and a part extension must
    // all be ignored.
    fs::copy_file(older["path"].get<std::string>(), recovery_dir() / name);
  }

  json startup = ok("app_startup");
  EXPECT_EQ(startup["version"], "2.1.0");
  EXPECT_EQ(startup["open_path"], nullptr);
  ASSERT_EQ(startup["recovery"].size(), 2u);
  EXPECT_EQ(startup["recovery"][0]["path"], newer["path"]);
  EXPECT_EQ(startup["recovery"][0]["entries"], 2);
  EXPECT_EQ(startup["recovery"][0]["untitled"], true);
  EXPECT_EQ(startup["recovery"][1]["path"], older["path"]);
  EXPECT_FALSE(fs::exists(empty["path"].get<std::string>()));
  EXPECT_TRUE(fs::exists(current["path"].get<std::string>()));
  for (const char* name : {"proyek-1.tarumesa", "proyek-2.tarumesa", "proyek-3.tarumesa-tmp", "proyek-4.TARUMESA",
                           "proyek-5.tarumesa-part"}) {
    EXPECT_TRUE(fs::exists(recovery_dir() / name)) << name;
  }
  // Start-up opens nothing.
  EXPECT_EQ(ok("project_info")["path"], current["path"]);
}

// A recovery file still open in another instance must be neither listed nor deleted; once that
// instance closes it with no data, it is abandoned, and the next start-up deletes it.
TEST_F(FilesTest, ANewProjectOfAnotherRunningInstanceIsLeftAlone) {
  auto other = another_instance();
  json theirs = json::parse(call_on(*other, "project_new").text);
  json startup = ok("app_startup");
  EXPECT_EQ(startup["recovery"], json::array());
  EXPECT_TRUE(fs::exists(theirs["path"].get<std::string>()));
  // Once they close it, it is an abandoned new project.
  call_on(*other, "project_close", {{"discard", false}});
  ok("app_startup");
  EXPECT_FALSE(fs::exists(theirs["path"].get<std::string>()));
}

struct ArgvCase {
  const char* name;
  std::vector<std::string> args;  // after the program's name; "@" stands for the test folder
  std::string expected;           // "" for null
};

class OpenPath : public HostTest, public ::testing::WithParamInterface<ArgvCase> {};

// A fresh instance gets its own argv, and its app_startup reports open_path: the first argument
// that is an existing file with the exact lower-case extension, with options skipped.
TEST_P(OpenPath, IsTheFirstExistingProjectArgument) {
  const ArgvCase& c = GetParam();
  write_text(tmp / "Rumah.tarumesa", "x");
  write_text(tmp / "Gudang.tarumesa", "x");
  write_text(tmp / "BESAR.TARUMESA", "x");
  fs::create_directory(tmp / "folder.tarumesa");
  auto expand = [&](std::string s) {
    auto at = s.find('@');
    return at == std::string::npos ? s : s.replace(at, 1, tmp.path().string());
  };
  std::vector<std::string> argv{(tmp / "@").string()};  // the program's own name never counts
  for (const std::string& a : c.args) argv.push_back(expand(a));
  auto h = another_instance(argv);
  json startup = json::parse(call_on(*h, "app_startup").text);
  EXPECT_EQ(startup["open_path"], c.expected.empty() ? json(nullptr) : json(expand(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenPath,
    ::testing::Values(ArgvCase{"none", {}, ""},
                      ArgvCase{"one", {"@/Rumah.tarumesa"}, "@/Rumah.tarumesa"},
                      ArgvCase{"after_options", {"--verbose", "@/Gudang.tarumesa", "@/Rumah.tarumesa"}, "@/Gudang.tarumesa"},
                      ArgvCase{"missing_then_existing", {"@/hilang.tarumesa", "@/Rumah.tarumesa"}, "@/Rumah.tarumesa"},
                      ArgvCase{"capital_extension", {"@/BESAR.TARUMESA"}, ""},
                      ArgvCase{"folder", {"@/folder.tarumesa"}, ""},
                      ArgvCase{"other_extension", {"@/Rumah.tarumesa.bak"}, ""}),
    [](const ::testing::TestParamInfo<ArgvCase>& info) { return std::string(info.param.name); });

// Only files inside the recovery folder may be discarded. A titled file, a link in the folder that
// points out of it, a path that climbs out with .., and the folder itself are all refused and left
// in place. A missing recovery file gives the system's missing-file text.
TEST_F(FilesTest, RecoveryDiscardDeletesOnlyInsideTheRecoveryFolder) {
  json untitled = new_project_with(json::array({entry("a", "b", "c")}));
  ok("project_close", {{"discard", false}});
  fs::path titled = make_titled(*this, "Rumah.tarumesa");
  const std::string refused = "Hanya file pemulihan yang bisa dibuang dari sini.";

  EXPECT_EQ(fails("recovery_discard", {{"path", titled.string()}}), refused);
  EXPECT_TRUE(fs::exists(titled));
#ifndef _WIN32  // links to files need extra rights on Windows
  fs::create_symlink(titled, recovery_dir() / "tautan.tarumesa");
  EXPECT_EQ(fails("recovery_discard", {{"path", (recovery_dir() / "tautan.tarumesa").string()}}), refused);
  EXPECT_TRUE(fs::exists(titled));
#endif
  EXPECT_EQ(fails("recovery_discard", {{"path", (recovery_dir() / ".." / ".." / "Rumah.tarumesa").string()}}), refused);
  EXPECT_EQ(fails("recovery_discard", {{"path", recovery_dir().string()}}), refused);
  EXPECT_EQ(fails("recovery_discard", {{"path", (recovery_dir() / "hilang.tarumesa").string()}}),
            kNoSuchFile);

  EXPECT_EQ(ok("recovery_discard", {{"path", untitled["path"]}}), json(nullptr));
  EXPECT_FALSE(fs::exists(untitled["path"].get<std::string>()));
}

// raw picks a raw byte body over JSON, header is the x-path value or none, and error is the
// expected reply text.
struct ExportCase {
  const char* name;
  bool raw;
  std::optional<std::string> header;
  std::string error;
};

class ExportWriteErrors : public HostTest, public ::testing::WithParamInterface<ExportCase> {};

// The working directory is the empty out folder, so anything written through a relative or badly
// resolved path would land there and fail the emptiness check.
TEST_P(ExportWriteErrors, AreRefusedAndWriteNothing) {
  const ExportCase& c = GetParam();
  Headers headers{{"content-type", c.raw ? "application/octet-stream" : "application/json"}};
  if (c.header) headers["x-path"] = *c.header;
  fs::create_directory(tmp / "out");
  const fs::path old = fs::current_path();
  fs::current_path(tmp / "out");
  Response r = host->handle("export_write", bytes_of("isi"), headers);
  fs::current_path(old);
  // A success maps to a text that no case expects, so an accepted request fails the comparison.
  EXPECT_EQ(r.ok() ? "(berhasil)" : r.text, c.error);
  EXPECT_TRUE(fs::is_empty(tmp / "out"));
}

// x-path is percent-encoded, with %2F for a slash. The cases cover a JSON body, a missing header,
// bad escapes, an empty or root path, .. as the last part, a trailing slash, an encoded NUL and a
// folder that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportWriteErrors,
    ::testing::Values(ExportCase{"json_body", false, "laporan.xlsx", "Data ekspor tidak valid."},
                      ExportCase{"no_header", true, std::nullopt, "Lokasi file tidak ada."},
                      ExportCase{"not_printable", true, "lap\x01oran.xlsx", "Lokasi file tidak ada."},
                      ExportCase{"not_hex", true, "%ZZ", "Nama file tidak valid."},
                      ExportCase{"not_utf8", true, "%FF.xlsx", "Nama file tidak valid."},
                      ExportCase{"empty", true, "", "Lokasi file tidak valid."},
                      ExportCase{"root", true, "%2F", "Lokasi file tidak valid."},
                      ExportCase{"dot_dot", true, "..", "Lokasi file tidak valid."},
                      ExportCase{"ends_in_dot_dot", true, "a%2F..", "Lokasi file tidak valid."},
                      ExportCase{"ends_in_slash", true, "sub%2F", "Lokasi file tidak valid."},
                      ExportCase{"nul_inside", true, "a%00.xlsx", "Lokasi file tidak valid."},
                      ExportCase{"folder_missing", true, "tidak%2Fada.xlsx", kFolderMissing}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// The folder is percent-encoded by hand, slash by slash, and the name's space as %20, which shows
// that the host decodes x-path before writing.
TEST_F(FilesTest, ExportWriteReplacesTheTargetWhole) {
  fs::path target = tmp / "Laporan RAB.xlsx";
  write_text(target, std::string(5000, 'o'));
  std::string folder = tmp.path().generic_string();
  for (std::size_t at; (at = folder.find('/')) != std::string::npos;) folder.replace(at, 1, "%2F");
  Headers h{{"x-path", folder + "%2FLaporan%20RAB.xlsx"}};
  Response r = call_raw("export_write", bytes_of("baru"), h);
  ASSERT_TRUE(r.ok()) << r.text;
  EXPECT_EQ(r.text, "null");
  EXPECT_EQ(read_text(target), "baru");
  // An empty body truncates the target to nothing.
  ASSERT_TRUE(call_raw("export_write", {}, h).ok());
  EXPECT_EQ(read_text(target), "");
  ASSERT_TRUE(call_raw("export_write", bytes_of("tanpa"), {{"x-path", (tmp / "CATATAN").string()}}).ok());
  EXPECT_EQ(read_text(tmp / "CATATAN"), "tanpa");
  // Only the two written files remain, so replacing the target left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}

// With a folder at the target, the write fails with the folder message, the folder survives, and
// no part file named after the target's stem is left.
TEST_F(FilesTest, AFailedExportRenameLeavesTheTargetAndNoPartFile) {
  fs::create_directories(tmp / "laporan.pdf" / "isi");  // a folder where the file should go
  Response r = call_raw("export_write", bytes_of("x"), {{"x-path", (tmp / "laporan.pdf").string()}});
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.text, kIsAFolder);
  EXPECT_FALSE(fs::exists(tmp / "laporan.tarumesa-part"));
  EXPECT_TRUE(fs::exists(tmp / "laporan.pdf" / "isi"));
}

// A file of exactly 400 MiB is read whole; one byte more is refused with the size message.
TEST_F(FilesTest, ReadFileBytesReturnsTheFileUpTo400MiB) {
  const Bytes content{'I', 'F', 'C', 0, 1, 2};
  {
    std::ofstream out(tmp / "model.ifc", std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), content.size());
  }
  Response r = call("read_file_bytes", {{"path", (tmp / "model.ifc").string()}});
  ASSERT_EQ(r.kind, Response::Kind::Bytes) << r.text;
  EXPECT_EQ(r.bytes, content);

  const std::uintmax_t limit = 400ull * 1024 * 1024;
  fs::path big = tmp / "besar.ifc";
  write_text(big, "");
  fs::resize_file(big, limit);  // sparse: nothing is written
  r = call("read_file_bytes", {{"path", big.string()}});
  ASSERT_EQ(r.kind, Response::Kind::Bytes) << r.text;
  EXPECT_EQ(r.bytes.size(), limit);
  // A capacity equal to the size shows that the buffer was sized from the file rather than grown
  // in steps.
  EXPECT_EQ(r.bytes.capacity(), limit) << "read into one buffer of the file's size";
  // Drops the 400 MiB reply before the next call, which releases its memory.
  r = Response();
  fs::resize_file(big, limit + 1);
  EXPECT_EQ(fails("read_file_bytes", {{"path", big.string()}}), "File terlalu besar (maksimal 400 MB).");
}

// A folder and, where mkfifo exists, a named pipe are refused as not a file; a missing path gives
// the system's text.
TEST_F(FilesTest, ReadFileBytesRefusesWhatIsNotAFile) {
  EXPECT_EQ(fails("read_file_bytes", {{"path", tmp.path().string()}}), "Bukan file.");
  EXPECT_EQ(fails("read_file_bytes", {{"path", (tmp / "hilang.ifc").string()}}), kNoSuchFile);
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((tmp / "pipa").c_str(), 0600), 0);
  EXPECT_EQ(fails("read_file_bytes", {{"path", (tmp / "pipa").string()}}), "Bukan file.");
#endif
}

}  // namespace
}  // namespace tarumesa::test
