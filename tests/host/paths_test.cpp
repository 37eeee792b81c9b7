/*
 * Checks three path helpers. sibling_with_extension swaps only the final extension, lies_inside
 * compares whole path components, and same_file decides identity the way the platform does. That
 * covers files not yet created, letter case, '..' through existing and missing folders, symbolic
 * links and hard links.
 */
#include "paths.h"

#include <gtest/gtest.h>

#include "host_fixture.h"

namespace tarumesa::test {
namespace {

TEST(SiblingWithExtension, ReplacesOnlyTheLastExtension) {
  // Each row is a target, a new extension and the expected path. A name without an extension gains
  // one, and a dot inside a folder name is not taken as an extension.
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
  // A trailing separator on the folder changes nothing. The folder itself, and a sibling that only
  // shares its name as a prefix, do not count as inside.
  EXPECT_TRUE(lies_inside("/d/belum-disimpan", "/d/belum-disimpan/p.tarumesa"));
  EXPECT_TRUE(lies_inside("/d/belum-disimpan/", "/d/belum-disimpan/x/p.tarumesa"));
  EXPECT_FALSE(lies_inside("/d/belum-disimpan", "/d/belum-disimpan"));
  EXPECT_FALSE(lies_inside("/d/belum-disimpan", "/d/belum-disimpan-lain/p.tarumesa"));
  EXPECT_FALSE(lies_inside("/d/belum-disimpan", "/d/p.tarumesa"));
}

TEST(SameFile, FollowsTheSystemsIdentityOfFilesAndItsWayOfComparingNames) {
  TempDir tmp;
  write_text(tmp / "a.tarumesa", "");
  write_text(tmp / "lain.tarumesa", "");
  fs::create_directory(tmp / "x");
#ifdef _WIN32
  constexpr bool kFoldsCase = true;
#else
  constexpr bool kFoldsCase = false;
#endif
  // Rows with baru.tarumesa compare a file that does not exist, so identity must come from the
  // names alone. The last row passes through X, which exists only where letter case folds.
  const struct {
    fs::path a, b;
    bool same;
  } cases[] = {
      {tmp / "a.tarumesa", tmp / "x" / ".." / "a.tarumesa", true},
      {tmp / "a.tarumesa", tmp / "lain.tarumesa", false},
      {tmp / "baru.tarumesa", tmp / "baru.tarumesa", true},
      {tmp / "baru.tarumesa", tmp / "." / "baru.tarumesa", true},
      {tmp / "baru.tarumesa", tmp / "x" / ".." / "baru.tarumesa", true},
      {tmp / "baru.tarumesa", tmp / "x" / "baru.tarumesa", false},
      {tmp / "a.tarumesa", tmp / "baru.tarumesa", false},
      // Letter case: one file on Windows, two names elsewhere (existing or not).
      {tmp / "a.tarumesa", tmp / "A.TARUMESA", kFoldsCase},
      {tmp / "Baru.tarumesa", tmp / "bARU.tarumesa", kFoldsCase},
      {tmp / "X" / ".." / "a.tarumesa", tmp / "a.tarumesa", kFoldsCase},
  };
  // Each pair is checked both ways, so the result must not depend on argument order.
  for (const auto& c : cases) {
    EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a.string() << " | " << c.b.string();
    EXPECT_EQ(same_file(c.b, c.a), c.same) << c.b.string() << " | " << c.a.string();
  }
#ifndef _WIN32  // links to files need extra rights on Windows
  // b.tarumesa is a symbolic link to a.tarumesa, and same_file must see through it.
  fs::create_symlink(tmp / "a.tarumesa", tmp / "b.tarumesa");
  EXPECT_TRUE(same_file(tmp / "a.tarumesa", tmp / "b.tarumesa"));
#else
  // Another spelling of the folder: the separators written the other way.
  EXPECT_TRUE(same_file(tmp / "a.tarumesa", fs::path(tmp.path().generic_wstring() + L"/A.tarumesa")));
#endif
  // A hard link is the same file under another name.
  fs::create_hard_link(tmp / "a.tarumesa", tmp / "taut.tarumesa");
  EXPECT_TRUE(same_file(tmp / "a.tarumesa", tmp / "taut.tarumesa"));
}

}  // namespace
}  // namespace tarumesa::test
