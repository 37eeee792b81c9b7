/*
 * Tests the command-line readers. read_launch_options handles the serve switch and its port,
 * command_line_project picks the project file to open, and command_line_problem gives the message
 * shown when a named file cannot be opened. A project file is recognised by its database header as
 * well as by its name, and checking a file must leave that file unchanged.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include "host_fixture.h"
#include "paths.h"
#include "project_file.h"
#include "sqlite_db.h"

namespace tarumesa::test {
namespace {

// A port must be whole digits from 0 to 65535: 65536, -1, 80a and an empty value make the options
// invalid, while serve stays true.
TEST(LaunchOptions, ReadsTheServeSwitchAndRefusesPortsOutOfRange) {
  const struct {
    std::vector<std::string> args;
    bool serve, valid;
    std::optional<int> port;
  } cases[] = {
      {{"tarumesa"}, false, true, std::nullopt},
      {{"tarumesa", "Rumah.tarumesa"}, false, true, std::nullopt},
      {{"tarumesa", "--serve"}, true, true, std::nullopt},
      {{"tarumesa", "--serve=0"}, true, true, 0},
      {{"tarumesa", "x.tarumesa", "--serve=65535"}, true, true, 65535},
      {{"tarumesa", "--serve=65536"}, true, false, std::nullopt},
      {{"tarumesa", "--serve=-1"}, true, false, std::nullopt},
      {{"tarumesa", "--serve=80a"}, true, false, std::nullopt},
      {{"tarumesa", "--serve="}, true, false, std::nullopt},
      {{"--serve"}, false, true, std::nullopt},  // the program's own name is not a switch
  };
  for (const auto& c : cases) {
    // A bare --serve leaves port empty and --serve=0 gives port 0, so "no port" and port zero stay
    // distinct.
    const LaunchOptions o = read_launch_options(c.args);
    const std::string where = c.args.back();
    EXPECT_EQ(o.serve, c.serve) << where;
    EXPECT_EQ(o.valid, c.valid) << where;
    EXPECT_EQ(o.port, c.port) << where;
  }
}

// The first argument always counts as the program's name, so {a, b} yields b. A missing file is
// skipped in favour of the next existing one, and a folder or a .bak name that is no project
// yields nothing.
TEST(CommandLineProject, TakesTheFirstExistingProjectFileAfterTheProgramsName) {
  TempDir tmp;
  const std::string a = path_text(tmp / "Proyek Sekolah – Tahap 2.tarumesa");
  const std::string b = path_text(tmp / "b.tarumesa");
  write_text(to_path(a), "");
  write_text(to_path(b), "");
  EXPECT_EQ(command_line_project({a, b}), b);
  EXPECT_EQ(command_line_project({"tarumesa", "--serve", path_text(tmp / "hilang.tarumesa"), a, b}), a);
  EXPECT_EQ(command_line_project({"tarumesa", path_text(tmp.path())}), std::nullopt);
  EXPECT_EQ(command_line_project({"tarumesa", a + ".bak"}), std::nullopt);
}

// A project renamed to another extension is still taken by its header; other files are not.
TEST(CommandLineProject, TakesAProjectUnderAnotherNameByItsHeader) {
  TempDir tmp;
  const std::string project = path_text(tmp / "Rumah.tarumesa");
  create_project(project);
  const fs::path renamed = tmp / "Rumah salinan.bak";
  fs::copy_file(to_path(project), renamed);
  const fs::path plain = tmp / "data.db";
  // Neither a plain SQLite database without the project's tables nor a text file that begins with
  // SQLite's header text is taken, so the leading text alone is not enough.
  Db(path_text(plain), Db::Mode::ReadWriteCreate).exec("CREATE TABLE t(x)");
  write_text(tmp / "catatan.txt", "SQLite format 3");
  EXPECT_EQ(command_line_project({"tarumesa", path_text(plain), path_text(renamed)}), path_text(renamed));
  EXPECT_EQ(command_line_project({"tarumesa", path_text(plain), path_text(tmp / "catatan.txt")}), std::nullopt);
  // A file taken by its header also gives no problem message.
  EXPECT_EQ(command_line_problem({"tarumesa", path_text(renamed)}), std::nullopt);
}

TEST(CommandLineProblem, GivesTheOpeningMessageForEveryFileThatIsNoProject) {
  TempDir tmp;
  const std::string good = path_text(tmp / "Proyek Sekolah – Tahap 2.tarumesa");
  create_project(good);
  const std::string newer = path_text(tmp / "baru.tarumesa");
  create_project(newer);
  // Raising format_version to 2 marks the file as newer than the app reads, and that case gets its
  // own message naming the format.
  Db(newer, Db::Mode::ReadWrite).exec("UPDATE meta SET value='2' WHERE key='format_version'");
  const std::string no_meta = path_text(tmp / "tanpa meta.tarumesa");
  Db(no_meta, Db::Mode::ReadWriteCreate).exec("CREATE TABLE t(x)");
  write_text(tmp / "teks.tarumesa", "bukan basis data\n");
  write_text(tmp / "kosong.tarumesa", "");
  write_text(tmp / "catatan", "bukan basis data\n");
  // A folder with the project extension is reported as not found, as the folder case below
  // expects.
  fs::create_directory(tmp / "folder.tarumesa");
  const std::string missing = path_text(tmp / "hilang.tarumesa");
  const std::string not_a_project = "File ini bukan file proyek Tarumesa (.tarumesa).";
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> problem;
  } cases[] = {
      {{"tarumesa"}, std::nullopt},
      {{"tarumesa", "--serve"}, std::nullopt},
      {{"tarumesa", good}, std::nullopt},
      {{"tarumesa", missing, good}, std::nullopt},  // the project named later is the one opened
      {{"tarumesa", missing}, "File tidak ditemukan: " + missing},
      {{"tarumesa", path_text(tmp / "folder.tarumesa")},
       "File tidak ditemukan: " + path_text(tmp / "folder.tarumesa")},
      {{"tarumesa", path_text(tmp / "teks.tarumesa")}, not_a_project},
      {{"tarumesa", path_text(tmp / "kosong.tarumesa")}, not_a_project},
      {{"tarumesa", no_meta}, not_a_project},
      {{"tarumesa", "--serve", path_text(tmp / "catatan")}, not_a_project},
      {{"tarumesa", newer},
       "File proyek dibuat dengan versi aplikasi yang lebih baru (format 2). Perbarui aplikasi Tarumesa."},
  };
  for (const auto& c : cases) EXPECT_EQ(command_line_problem(c.args), c.problem) << c.args.back();
  EXPECT_EQ(read_text(tmp / "kosong.tarumesa"), "");  // checking changes no file
  EXPECT_EQ(read_text(tmp / "teks.tarumesa"), "bukan basis data\n");
}

}  // namespace
}  // namespace tarumesa::test
