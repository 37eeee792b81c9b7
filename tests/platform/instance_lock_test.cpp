// One persistent web storage per user: the first instance keeps it, a concurrent second one gets
// a temporary folder of its own that disappears with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "instance_lock.h"

namespace fs = std::filesystem;
using namespace tarumesa::platform;

namespace {

// The lock file is named instance.lock and sits inside the app folder, which is a child of a fresh
// mkdtemp folder that the test never creates itself, so the first holder must make that folder.
TEST(InstanceLock, OnlyOneHolderAtATime) {
  char tmpl[] = "/tmp/tarumesa-lock-XXXXXX";
  const fs::path app_dir = fs::path(mkdtemp(tmpl)) / "id.tarumesa.ciptakarya";
  {
    // Holding the first lock in a std::optional lets reset() destroy it while `second` is still
    // alive, so the third lock shows that the lock is freed by its holder's destruction alone.
    std::optional<InstanceLock> first(std::in_place, app_dir.string());
    EXPECT_TRUE(first->first());
    EXPECT_TRUE(fs::exists(app_dir / "instance.lock"));
    InstanceLock second(app_dir.string());
    EXPECT_FALSE(second.first());
    first.reset();
    InstanceLock third(app_dir.string());
    EXPECT_TRUE(third.first()) << "the lock must be free again once its holder is gone";
  }
  // The parent is removed, not app_dir, so the mkdtemp folder goes too.
  fs::remove_all(app_dir.parent_path());
}

TEST(InstanceLock, WebDataOfTheFirstPersistsOfOthersIsTemporary) {
  char tmpl[] = "/tmp/tarumesa-lock-XXXXXX";
  const fs::path app_dir = mkdtemp(tmpl);
  {
    // The boolean picks the case: true gives the persistent "web" folder under the app folder, and
    // false gives a temporary one.
    WebDataFolder first(app_dir.string(), true);
    EXPECT_FALSE(first.temporary());
    EXPECT_EQ(first.data_dir(), (app_dir / "web").string());
  }
  std::string temp_data;
  {
    WebDataFolder other(app_dir.string(), false);
    EXPECT_TRUE(other.temporary());
    temp_data = other.data_dir();
    EXPECT_NE(temp_data.find("tarumesa-web-"), std::string::npos);
    // Two non-first folders made from the same app folder must get different paths.
    EXPECT_NE(other.data_dir(), WebDataFolder(app_dir.string(), false).data_dir());
    // The test creates the data folder itself, so the check below also covers a folder that has
    // content.
    fs::create_directories(temp_data);
    EXPECT_TRUE(fs::exists(temp_data));
  }
  // The parent of data_dir() is what must disappear once the object is destroyed.
  EXPECT_FALSE(fs::exists(fs::path(temp_data).parent_path())) << "the temporary folder is removed";
  fs::remove_all(app_dir);
}

}  // namespace
