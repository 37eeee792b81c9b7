#include "command_handler.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace tarumesa {
namespace {

TEST(DefaultDataDir, FollowsXdgDataHomeWhenItIsAnAbsolutePath) {
  const struct {
    const char* xdg;  // nullptr: unset
    const char* expected;
  } cases[] = {
      {"/data/pengguna", "/data/pengguna/id.tarumesa.ciptakarya"},
      {nullptr, "/home/budi/.local/share/id.tarumesa.ciptakarya"},
      {"", "/home/budi/.local/share/id.tarumesa.ciptakarya"},
      {"relatif/data", "/home/budi/.local/share/id.tarumesa.ciptakarya"},
  };
  ::setenv("HOME", "/home/budi", 1);
  for (const auto& c : cases) {
    if (c.xdg) {
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(default_data_dir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace tarumesa
