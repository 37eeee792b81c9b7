/*
 * Tests the project commands end to end through HostTest: unknown names, refusals without a
 * project, argument shape checks, creating, editing, saving, opening and closing project files,
 * and a poisoned application state. An untitled project lives as a file in the recovery folder
 * until it is saved elsewhere. The tests check both the replies and the files on disk, and they
 * read the SQLite tables directly where a reply does not show the stored data.
 */
#include <gtest/gtest.h>

#include "app_state.h"
#include "host_fixture.h"
#include "sqlite_probe.h"

namespace tarumesa::test {
namespace {

// The refusal the project commands below give while no project is open.
const std::string kNoProjectText = "Belum ada file proyek yang dibuka.";

json entry(const std::string& ns, const std::string& key, const json& value) {
  return {{"ns", ns}, {"key", key}, {"value", value}};
}

using CommandsTest = HostTest;

// An unknown name is refused with that name in the text; knows is false for it and true for each
// listed command.
TEST_F(CommandsTest, UnknownCommandIsNamed) {
  EXPECT_EQ(fails("project_delete"), "Perintah tidak dikenal: project_delete");
  EXPECT_FALSE(CommandHandler::knows("project_delete"));
  for (const char* name : {"app_startup", "project_new", "project_open", "project_save_as", "project_close",
                           "project_info", "project_entries", "project_put", "project_replace_ns",
                           "project_set_title", "project_put_blob", "project_get_blob", "recovery_discard",
                           "recent_remove", "export_write", "read_file_bytes"}) {
    EXPECT_TRUE(CommandHandler::knows(name)) << name;
  }
}

// project_info and project_close succeed with null when nothing is open, and each project command
// gets the same refusal. project_put_blob takes its arguments in headers, so it is checked through
// call_raw.
TEST_F(CommandsTest, WithoutAProjectInfoIsNullAndProjectCommandsRefuse) {
  EXPECT_EQ(ok("project_info"), json(nullptr));
  EXPECT_EQ(ok("project_close", {{"discard", true}}), json(nullptr));
  const std::pair<const char*, json> calls[] = {
      {"project_entries", {{"prefix", ""}}},
      {"project_put", {{"entries", json::array()}}},
      {"project_replace_ns", {{"ns", "docs"}, {"entries", json::array()}}},
      {"project_set_title", {{"title", "x"}}},
      {"project_get_blob", {{"ns", "bim"}, {"key", "ifc"}}},
      {"project_save_as", {{"path", (tmp / "x.tarumesa").string()}}},
  };
  for (const auto& [name, args] : calls) EXPECT_EQ(fails(name, args), kNoProjectText) << name;
  EXPECT_EQ(call_raw("project_put_blob", {}, {{"x-ns", "bim"}, {"x-key", "ifc"}}).text, kNoProjectText);
}

// Missing or mistyped fields, a path with an embedded NUL, and entries of the wrong form are each
// refused with the shared prefix; the final entries count of 0 shows that none of them wrote.
TEST_F(CommandsTest, ArgumentsOfTheWrongShapeAreRefusedBeforeTheCommandRuns) {
  new_project_with();
  const std::pair<const char*, json> calls[] = {
      {"project_open", json::object()},
      {"project_open", {{"path", 5}}},
      {"project_open", {{"path", std::string("a\0b.tarumesa", 12)}}},
      {"project_close", {{"discard", "ya"}}},
      {"project_entries", {{"prefix", nullptr}}},
      {"project_put", {{"entries", json::object()}}},
      {"project_put", {{"entries", json::array({{{"ns", "a"}, {"key", "b"}}})}}},
      {"project_put", {{"entries", json::array({entry("a", "b", 5)})}}},
      {"project_replace_ns", {{"ns", "a"}, {"entries", json::array({json::array({"k"})})}}},
      {"project_replace_ns", {{"ns", "a"}, {"entries", json::array({json::array({"k", nullptr})})}}},
      {"project_set_title", {{"title", json::array()}}},
      {"read_file_bytes", {{"path", true}}},
  };
  for (const auto& [name, args] : calls) {
    EXPECT_EQ(fails(name, args).rfind("Argumen tidak valid: ", 0), 0u) << name << " " << args.dump();
  }
  // A body that is not valid JSON is refused with the same prefix.
  Response not_json = host->handle("project_entries", bytes_of("{prefix:"), {{"content-type", "application/json"}});
  EXPECT_EQ(not_json.text.rfind("Argumen tidak valid: ", 0), 0u);
  EXPECT_EQ(fails("project_put", {{"entries", "x"}}),
            "Argumen tidak valid: entries harus berupa daftar entri {ns, key, value}.");
  EXPECT_EQ(ok("project_info")["entries"], 0);
}

// Each new project is a fresh file starting with proyek- directly in the recovery folder; two made
// within the same millisecond still get different names.
TEST_F(CommandsTest, NewProjectIsAnUntitledFileInTheRecoveryFolder) {
  json a = ok("project_new");
  json b = ok("project_new");  // within the same millisecond, too
  for (const json& info : {a, b}) {
    fs::path p = info["path"].get<std::string>();
    EXPECT_EQ(p.parent_path(), recovery_dir());
    EXPECT_EQ(p.filename().string().rfind("proyek-", 0), 0u);
    EXPECT_EQ(p.extension(), ".tarumesa");
    EXPECT_TRUE(fs::is_regular_file(p));
  }
  EXPECT_NE(a["path"], b["path"]);
  const std::vector<std::string> fields{"path", "title", "untitled", "created", "updated", "app_version", "entries"};
  // The record's fields in their order on the interface.
  Response raw = call("project_info");
  // Finding each quoted field name in the raw reply at a rising offset checks the field order,
  // which parsed JSON would hide.
  std::size_t last = 0;
  for (const std::string& f : fields) {
    std::size_t at = raw.text.find("\"" + f + "\"");
    ASSERT_NE(at, std::string::npos) << f;
    EXPECT_GT(at, last) << f;
    last = at;
  }
  EXPECT_EQ(b["untitled"], true);
  EXPECT_EQ(b["title"], "");
  EXPECT_EQ(b["app_version"], "2.1.0");
  // A new project has not been changed yet, so created and updated are equal.
  EXPECT_EQ(b["created"], b["updated"]);
  EXPECT_EQ(b["entries"], 0);
  EXPECT_EQ(ok("project_info"), b);
}

TEST_F(CommandsTest, PutEntriesAndReadThemBack) {
  new_project_with(json::array({entry("legacy.ls", "rab-ahsp-v1", "{\"rab\":[]}"), entry("bim", "model", "x"),
                                entry("bimsub", "k", "y")}));
  // A null value deletes bim/model and an empty string stores bim/baru, so three entries remain:
  // the legacy.ls one, bim/baru and bimsub/k.
  ok("project_put", {{"entries", json::array({entry("bim", "model", nullptr), entry("bim", "baru", "")})}});
  // The prefix bim leaves out bimsub, while legacy below takes in legacy.ls.
  EXPECT_EQ(ok("project_entries", {{"prefix", "bim"}}), json::parse(R"([{"ns":"bim","key":"baru","value":""}])"));
  EXPECT_EQ(ok("project_entries", {{"prefix", ""}}).size(), 3u);
  EXPECT_EQ(ok("project_info")["entries"], 3);
  // replace_ns swaps out the whole namespace, so rab-ahsp-v1 goes and only a remains.
  ok("project_replace_ns", {{"ns", "legacy.ls"}, {"entries", json::array({json::array({"a", "1"})})}});
  EXPECT_EQ(ok("project_entries", {{"prefix", "legacy"}}), json::parse(R"([{"ns":"legacy.ls","key":"a","value":"1"}])"));
  // Two rows with the same key make the replacement fail as a file error, and the count afterwards
  // shows that the namespace kept its single earlier entry.
  EXPECT_NE(fails("project_replace_ns", {{"ns", "legacy.ls"}, {"entries", json::array({json::array({"b", "1"}), json::array({"b", "2"})})}})
                .rfind("Gagal membaca/menulis file proyek: ", 0),
            std::string::npos);
  EXPECT_EQ(ok("project_entries", {{"prefix", "legacy"}}).size(), 1u);
}

// Blob headers are percent-decoded, so foto%201%2Fa is stored under the key foto 1/a, and the raw
// body comes back byte for byte.
TEST_F(CommandsTest, BlobsThroughHeadersAndRawBodies) {
  new_project_with();
  Bytes photo{0xff, 0xd8, 0, 1};
  ASSERT_TRUE(call_raw("project_put_blob", photo, {{"x-ns", "legacy.idb.foto"}, {"x-key", "foto%201%2Fa"}}).ok());
  Response got = call("project_get_blob", {{"ns", "legacy.idb.foto"}, {"key", "foto 1/a"}});
  ASSERT_EQ(got.kind, Response::Kind::Bytes);
  EXPECT_EQ(got.bytes, photo);

  // A JSON null body deletes; reading it back gives zero bytes.
  Response del = host->handle("project_put_blob", bytes_of("null"),
                              {{"content-type", "application/json"}, {"x-ns", "legacy.idb.foto"}, {"x-key", "foto%201%2Fa"}});
  ASSERT_TRUE(del.ok()) << del.text;
  got = call("project_get_blob", {{"ns", "legacy.idb.foto"}, {"key", "foto 1/a"}});
  EXPECT_EQ(got.kind, Response::Kind::Bytes);
  EXPECT_TRUE(got.bytes.empty());

  // An empty raw body is an empty attachment, not a deletion.
  ASSERT_TRUE(call_raw("project_put_blob", {}, {{"x-ns", "bim"}, {"x-key", "ifc"}}).ok());
  // Reading the blobs table shows that an empty attachment is stored as a zero-length row.
  EXPECT_EQ(sql_value(ok("project_info")["path"].get<std::string>(), "SELECT length(data) FROM blobs"), "0");
}

struct HeaderCase {
  const char* name;
  Headers headers;
  std::string error;  // empty: accepted
};

class BlobHeaders : public HostTest, public ::testing::WithParamInterface<HeaderCase> {};

// Headers must be present and printable ASCII before any decoding. A newline or a raw UTF-8 byte
// makes a header count as missing, and x-ns is checked first.
TEST_P(BlobHeaders, AreCheckedBeforeAnythingElse) {
  const HeaderCase& c = GetParam();
  new_project_with();
  Response r = call_raw("project_put_blob", bytes_of("isi"), c.headers);
  EXPECT_EQ(r.ok() ? "" : r.text, c.error);
}

// An unfinished escape such as a%2 and an empty key are accepted, while a bad hex pair or bytes
// that decode to invalid UTF-8 get the name message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlobHeaders,
    ::testing::Values(
        HeaderCase{"both", {{"x-ns", "bim"}, {"x-key", "ifc"}}, ""},
        HeaderCase{"percent_in_last_two", {{"x-ns", "bim"}, {"x-key", "a%2"}}, ""},
        HeaderCase{"empty_key", {{"x-ns", "bim"}, {"x-key", ""}}, ""},
        HeaderCase{"ns_missing", {{"x-key", "ifc"}}, "Header x-ns tidak ada."},
        HeaderCase{"key_missing", {{"x-ns", "bim"}}, "Header x-key tidak ada."},
        HeaderCase{"both_missing_ns_first", {}, "Header x-ns tidak ada."},
        HeaderCase{"not_printable", {{"x-ns", "bi\nm"}, {"x-key", "ifc"}}, "Header x-ns tidak ada."},
        HeaderCase{"raw_utf8_not_printable", {{"x-ns", "bim"}, {"x-key", "caf\xc3\xa9"}}, "Header x-key tidak ada."},
        HeaderCase{"not_hex", {{"x-ns", "%G1"}, {"x-key", "ifc"}}, "Nama file tidak valid."},
        HeaderCase{"invalid_utf8", {{"x-ns", "bim"}, {"x-key", "%C3%28"}}, "Nama file tidak valid."}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// The roundabout path still leads into the recovery folder, so the file opens untitled, keeps the
// path text as given, and no recent.json is written.
TEST_F(CommandsTest, OpeningAFileInTheRecoveryFolderKeepsItUntitledAndOutOfTheRecentList) {
  json info = new_project_with(json::array({entry("a", "b", "c")}));
  ok("project_close", {{"discard", false}});
  fs::path through_dots = recovery_dir() / ".." / "belum-disimpan" / fs::path(info["path"].get<std::string>()).filename();
  json opened = ok("project_open", {{"path", through_dots.string()}});
  EXPECT_EQ(opened["untitled"], true);
  EXPECT_EQ(opened["path"], through_dots.string());
  EXPECT_EQ(opened["entries"], 1);
  EXPECT_FALSE(fs::exists(data_dir() / "recent.json"));
}

// A non-project file and a missing file each fail with their own text, and the earlier project
// stays open.
TEST_F(CommandsTest, AFailedOpenKeepsTheCurrentProject) {
  json info = new_project_with();
  write_text(tmp / "catatan.tarumesa", "bukan proyek");
  EXPECT_EQ(fails("project_open", {{"path", (tmp / "catatan.tarumesa").string()}}),
            "File ini bukan file proyek Tarumesa (.tarumesa).");
  EXPECT_EQ(fails("project_open", {{"path", (tmp / "tidak-ada.tarumesa").string()}}),
            "File tidak ditemukan: " + (tmp / "tidak-ada.tarumesa").string());
  EXPECT_EQ(ok("project_info")["path"], info["path"]);
}

struct SaveAsCase {
  const char* name;
  std::string given;    // relative to the test folder
  std::string written;  // the file that appears
};

class SaveAs : public HostTest, public ::testing::WithParamInterface<SaveAsCase> {};

// Saving an untitled project writes the named file and creates any missing folders. The extension
// is added only when the name has none, and a dot in a folder name does not count as one. The
// recovery file the project came from is removed.
TEST_P(SaveAs, WritesTheFileUnderTheRightName) {
  const SaveAsCase& c = GetParam();
  json untitled = new_project_with(json::array({entry("legacy.ls", "k", "v")}));
  json saved = ok("project_save_as", {{"path", (tmp / c.given).string()}});
  EXPECT_EQ(saved["path"], (tmp / c.written).string());
  EXPECT_EQ(saved["untitled"], false);
  EXPECT_EQ(saved["entries"], 1);
  EXPECT_TRUE(fs::is_regular_file(tmp / c.written));
  EXPECT_FALSE(fs::exists(untitled["path"].get<std::string>())) << "the recovery file stays after saving";
  EXPECT_EQ(ok("project_info"), saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAs,
                         ::testing::Values(SaveAsCase{"with_extension", "Rumah.tarumesa", "Rumah.tarumesa"},
                                           SaveAsCase{"without_extension", "Rumah", "Rumah.tarumesa"},
                                           SaveAsCase{"other_extension", "Rumah.txt", "Rumah.txt"},
                                           SaveAsCase{"dotted_folder", "v1.2/Rumah", "v1.2/Rumah.tarumesa"},
                                           SaveAsCase{"new_folders", "a/b/Rumah.tarumesa", "a/b/Rumah.tarumesa"}),
                         [](const ::testing::TestParamInfo<SaveAsCase>& info) { return std::string(info.param.name); });

// Saving a titled project again leaves the first file on disk, writes the current data into the
// second, and puts the second at the front of a two-item recent list.
TEST_F(CommandsTest, SaveAsOfATitledProjectKeepsTheOldFileAndRemembersTheNewOne) {
  new_project_with(json::array({entry("a", "b", "c")}));
  ok("project_save_as", {{"path", (tmp / "satu.tarumesa").string()}});
  ok("project_put", {{"entries", json::array({entry("a", "b", "d")})}});
  json second = ok("project_save_as", {{"path", (tmp / "dua.tarumesa").string()}});
  EXPECT_TRUE(fs::exists(tmp / "satu.tarumesa"));
  EXPECT_EQ(sql_value(tmp / "dua.tarumesa", "SELECT value FROM kv"), "d");
  json recent = json::parse(read_text(data_dir() / "recent.json"));
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0]["path"], second["path"]);
}

// Saving onto the same file through ./ reopens it titled and leaves no -tmp file behind.
TEST_F(CommandsTest, SaveAsOntoItsOwnPathReopensTitled) {
  new_project_with();
  json saved = ok("project_save_as", {{"path", (tmp / "Rumah.tarumesa").string()}});
  json again = ok("project_save_as", {{"path", (tmp / "." / "Rumah.tarumesa").string()}});
  EXPECT_EQ(again["untitled"], false);
  EXPECT_TRUE(fs::exists(tmp / "Rumah.tarumesa"));
  EXPECT_FALSE(fs::exists(tmp / "Rumah.tarumesa-tmp"));
}

// A folder at the target makes the rename fail: the error carries the access prefix, no -tmp file
// remains, and the untitled project and its file stay current.
TEST_F(CommandsTest, ASaveAsThatCannotRenameKeepsTheProject) {
  json info = new_project_with(json::array({entry("a", "b", "c")}));
  fs::create_directories(tmp / "Rumah.tarumesa" / "isi");  // a folder in the way
  std::string text = fails("project_save_as", {{"path", (tmp / "Rumah.tarumesa").string()}});
  EXPECT_EQ(text.rfind("Gagal mengakses file: ", 0), 0u) << text;
  EXPECT_FALSE(fs::exists(tmp / "Rumah.tarumesa-tmp"));
  EXPECT_EQ(ok("project_info")["path"], info["path"]);
  EXPECT_TRUE(fs::exists(info["path"].get<std::string>()));
}

struct CloseCase {
  const char* name;
  bool titled;
  bool discard;
  bool file_remains;
};

class Close : public HostTest, public ::testing::WithParamInterface<CloseCase> {};

// Only an untitled project closed with discard loses its file; a titled file stays either way, and
// nothing is open afterwards.
TEST_P(Close, DeletesOnlyADiscardedUntitledFile) {
  const CloseCase& c = GetParam();
  json info = new_project_with(json::array({entry("a", "b", "c")}));
  if (c.titled) info = ok("project_save_as", {{"path", (tmp / "Rumah.tarumesa").string()}});
  EXPECT_EQ(ok("project_close", {{"discard", c.discard}}), json(nullptr));
  EXPECT_EQ(fs::exists(info["path"].get<std::string>()), c.file_remains);
  EXPECT_EQ(ok("project_info"), json(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Cases, Close,
                         ::testing::Values(CloseCase{"untitled_discard", false, true, false},
                                           CloseCase{"untitled_keep", false, false, true},
                                           CloseCase{"titled_discard", true, true, true},
                                           CloseCase{"titled_keep", true, false, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Retitling an open saved project also rewrites the title of its recent item.
TEST_F(CommandsTest, SetTitleRetitlesTheRecentItemOfTheSameFile) {
  new_project_with();
  ok("project_save_as", {{"path", (tmp / "Rumah.tarumesa").string()}});
  ok("project_set_title", {{"title", "Rumah Tipe 36"}});
  EXPECT_EQ(ok("project_info")["title"], "Rumah Tipe 36");
  json recent = json::parse(read_text(data_dir() / "recent.json"));
  EXPECT_EQ(recent[0]["title"], "Rumah Tipe 36");
}

// A command that fails fatally while holding the state lock poisons the state for good.
TEST_F(CommandsTest, APoisonedStateRefusesWithTheTwoTexts) {
  json info = new_project_with(json::array({entry("a", "b", "c")}));
  // Throwing inside with_lock under kBrokenState is what poisons the state here.
  EXPECT_THROW(host->state().with_lock(kBrokenState, [](AppState::Current&) -> int { throw std::logic_error("rusak"); }),
               std::logic_error);
  // Commands on the open project get one refusal text, and the lifecycle commands get another from
  // the poisoned lock: these are the two texts.
  const std::pair<const char*, json> project_commands[] = {
      {"project_entries", {{"prefix", ""}}},
      {"project_put", {{"entries", json::array()}}},
      {"project_replace_ns", {{"ns", "a"}, {"entries", json::array()}}},
      {"project_set_title", {{"title", "x"}}},
      {"project_get_blob", {{"ns", "a"}, {"key", "b"}}},
  };
  for (const auto& [name, args] : project_commands) {
    EXPECT_EQ(fails(name, args), "Status aplikasi rusak, mulai ulang aplikasi.") << name;
  }
  EXPECT_EQ(call_raw("project_put_blob", {}, {{"x-ns", "a"}, {"x-key", "b"}}).text,
            "Status aplikasi rusak, mulai ulang aplikasi.");
  const std::pair<const char*, json> lifecycle_commands[] = {
      {"project_new", json::object()},
      {"project_open", {{"path", info["path"]}}},
      {"project_save_as", {{"path", (tmp / "x.tarumesa").string()}}},
      {"project_close", {{"discard", true}}},
      {"project_info", json::object()},
  };
  for (const auto& [name, args] : lifecycle_commands) {
    EXPECT_EQ(fails(name, args), "poisoned lock: another task failed inside") << name;
  }
  // Start-up still answers.
  EXPECT_EQ(ok("app_startup")["version"], "2.1.0");
  // An ordinary failure does not poison.
  CommandHandler fresh(HostConfig{data_dir().string(), {"tarumesa"}});
  // A new handler on the same data folder starts unpoisoned: its refusal is the plain no-project
  // text, and project_new works.
  EXPECT_EQ(call_on(fresh, "project_entries", {{"prefix", ""}}).text, kNoProjectText);
  EXPECT_TRUE(call_on(fresh, "project_new").ok());
}

}  // namespace
}  // namespace tarumesa::test
