/*
 * Checks that default_data_dir builds the per-user data folder from the environment: APPDATA on
 * Windows; elsewhere XDG_DATA_HOME when it is absolute, otherwise HOME plus .local/share.
 */
#include "command_handler.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace tarumesa {
namespace {

#ifdef _WIN32
TEST(DefaultDataDir, LiesInTheRoamingApplicationDataFolder) {
  ASSERT_EQ(_wputenv_s(L"APPDATA", L"C:\\Users\\budi\\AppData\\Roaming"), 0);
  EXPECT_EQ(default_data_dir(), "C:\\Users\\budi\\AppData\\Roaming\\id.tarumesa.ciptakarya");
}
#else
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
    // An unset, an empty and a relative XDG_DATA_HOME all fall back to HOME/.local/share.
    if (c.xdg) {
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    // The streamed value names the failing case.
    EXPECT_EQ(default_data_dir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}
#endif

}  // namespace
}  // namespace tarumesa
