// File and folder names beyond ASCII travel as UTF-8 through every command and reach the disk
// under exactly that name (on Windows as the same name in UTF-16).
#include <gtest/gtest.h>

#include <cctype>

#include "host_fixture.h"
#include "paths.h"

namespace tarumesa::test {
namespace {

using NonAsciiNames = HostTest;

const std::string kFolder = "Dokumen Ibu Ça\xC4\x9F";                        // ğ: two bytes
const std::string kProject = "Proyek Sekolah \xE2\x80\x93 Tahap 2.tarumesa";  // –: three bytes
const std::string kExport = "Laporan \xF0\x9F\x8F\xA0 RAB.csv";               // a house: four bytes

std::string percent_encoded(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

TEST_F(NonAsciiNames, ProjectSaveOpenRecentExportAndReadKeepTheName) {
  const std::string folder = path_text(tmp.path()) + "/" + kFolder;
  const std::string project = folder + "/" + kProject;
  new_project_with(json::array({{{"ns", "legacy.ls"}, {"key", "rab"}, {"value", "{\"v\":1}"}}}));

  json saved = ok("project_save_as", {{"path", project}});
  EXPECT_EQ(saved["path"], project);
  EXPECT_TRUE(fs::is_regular_file(to_path(project)));
  ok("project_close", {{"discard", false}});

  json opened = ok("project_open", {{"path", project}});
  EXPECT_EQ(opened["entries"], 1);
  json recent = ok("app_startup")["recent"];
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0]["path"], project);
  EXPECT_EQ(recent[0]["exists"], true);

  // The command line names the file as the system gave it to the program.
  auto second = another_instance({"tarumesa", project});
  EXPECT_EQ(json::parse(call_on(*second, "app_startup").text)["open_path"], project);

  const std::string exported = folder + "/" + kExport;
  Response w = call_raw("export_write", bytes_of("a;b\n"), {{"x-path", percent_encoded(exported)}});
  ASSERT_TRUE(w.ok()) << w.text;
  EXPECT_EQ(read_text(to_path(exported)), "a;b\n");
  Response r = call("read_file_bytes", {{"path", exported}});
  ASSERT_TRUE(r.ok()) << r.text;
  EXPECT_EQ(text_of(r.bytes), "a;b\n");
}

}  // namespace
}  // namespace tarumesa::test
