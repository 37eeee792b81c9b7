#include "paths.h"

#include <gtest/gtest.h>

#include "host_fixture.h"

namespace tarumesa::test {
namespace {

TEST(SiblingWithExtension, ReplacesOnlyTheLastExtension) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"a/Rumah.tarumesa", "tarumesa-tmp", "a/Rumah.tarumesa-tmp"},
      {"laporan.xlsx", "tarumesa-part", "laporan.tarumesa-part"},
      {"Rumah", "tarumesa-tmp", "Rumah.tarumesa-tmp"},
      {"arsip.tar.gz", "tarumesa-part", "arsip.tar.tarumesa-part"},
      {"v1.2/CATATAN", "tarumesa-part", "v1.2/CATATAN.tarumesa-part"},
  };
  for (const auto& [target, ext, expected] : cases) {
    EXPECT_EQ(sibling_with_extension(target, ext).string(), expected) << target;
  }
}

TEST(LiesInside, ComparesWholeComponents) {
  EXPECT_TRUE(lies_inside("/d/belum-disimpan", "/d/belum-disimpan/p.tarumesa"));
  EXPECT_TRUE(lies_inside("/d/belum-disimpan/", "/d/belum-disimpan/x/p.tarumesa"));
  EXPECT_FALSE(lies_inside("/d/belum-disimpan", "/d/belum-disimpan"));
  EXPECT_FALSE(lies_inside("/d/belum-disimpan", "/d/belum-disimpan-lain/p.tarumesa"));
  EXPECT_FALSE(lies_inside("/d/belum-disimpan", "/d/p.tarumesa"));
}

TEST(SameFile, ResolvesExistingPathsAndComparesTheRestAsWritten) {
  TempDir tmp;
  write_text(tmp / "a.tarumesa", "");
#ifndef _WIN32  // links to files need extra rights on Windows
  fs::create_symlink(tmp / "a.tarumesa", tmp / "b.tarumesa");
  EXPECT_TRUE(same_file(tmp / "a.tarumesa", tmp / "b.tarumesa"));
#endif
  fs::create_directory(tmp / "x");
  EXPECT_TRUE(same_file(tmp / "a.tarumesa", tmp / "x" / ".." / "a.tarumesa"));
  EXPECT_TRUE(same_file(tmp / "baru.tarumesa", tmp / "baru.tarumesa"));
  EXPECT_FALSE(same_file(tmp / "baru.tarumesa", tmp / "." / "baru.tarumesa"));
  EXPECT_FALSE(same_file(tmp / "a.tarumesa", tmp / "A.tarumesa"));
}

}  // namespace
}  // namespace tarumesa::test
