#include "command_line.h"

#include <gtest/gtest.h>

#include "host_fixture.h"
#include "paths.h"

namespace tarumesa::test {
namespace {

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
    const LaunchOptions o = read_launch_options(c.args);
    const std::string where = c.args.back();
    EXPECT_EQ(o.serve, c.serve) << where;
    EXPECT_EQ(o.valid, c.valid) << where;
    EXPECT_EQ(o.port, c.port) << where;
  }
}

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

}  // namespace
}  // namespace tarumesa::test
