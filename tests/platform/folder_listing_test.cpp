// Folder listings for the in-page path dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "folder_listing.h"

namespace fs = std::filesystem;
using namespace tarumesa::platform;

namespace {

class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces XXXXXX with a unique suffix and creates the folder. The fixture then adds
    // three folders and six files, one of each hidden.
    char tmpl[] = "/tmp/tarumesa-folder-XXXXXX";
    root_ = mkdtemp(tmpl);
    for (const char* d : {"Proyek 2025", "arsip", ".tersembunyi"}) fs::create_directory(root_ / d);
    for (const char* f : {"Rumah.tarumesa", "GUDANG.TARUMESA", "catatan.txt", "model.ifc", ".kunci.tarumesa", "tanpa-ekstensi"})
      std::ofstream(root_ / f) << "x";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> names(const FolderListing& l) {
    std::vector<std::string> out;
    // Folders are bracketed, so one vector checks both kind and order.
    for (const auto& e : l.entries) out.push_back((e.folder ? "[" : "") + e.name + (e.folder ? "]" : ""));
    return out;
  }

  fs::path root_;
};

TEST_F(FolderListingTest, FoldersFirstThenFilesOfTheFilter) {
  FolderListing l;
  std::string error;
  ASSERT_TRUE(list_folder(root_.string(), {"tarumesa"}, l, error)) << error;
  EXPECT_EQ(l.path, root_.string());
  EXPECT_EQ(l.parent, root_.parent_path().string());
  // Folders come before files, and each group is sorted by bytes, so uppercase comes first. Hidden
  // entries are left out, and the extension filter ignores case.
  EXPECT_EQ(names(l), (std::vector<std::string>{"[Proyek 2025]", "[arsip]", "GUDANG.TARUMESA", "Rumah.tarumesa"}));

  // A trailing slash is dropped from the reported path. An empty filter lists every visible file,
  // with or without an extension.
  ASSERT_TRUE(list_folder(root_.string() + "/", {}, l, error));
  EXPECT_EQ(l.path, root_.string());
  EXPECT_EQ(names(l), (std::vector<std::string>{"[Proyek 2025]", "[arsip]", "GUDANG.TARUMESA", "Rumah.tarumesa",
                                                "catatan.txt", "model.ifc", "tanpa-ekstensi"}));
}

TEST_F(FolderListingTest, PathsAreNormalisedAndTheRootHasNoParent) {
  FolderListing l;
  std::string error;
  // A .. segment is resolved away, and at the filesystem root the parent is empty.
  ASSERT_TRUE(list_folder((root_ / "arsip" / "..").string(), {"ifc"}, l, error));
  EXPECT_EQ(l.path, root_.string());
  ASSERT_TRUE(list_folder("/", {"tarumesa"}, l, error));
  EXPECT_EQ(l.path, "/");
  EXPECT_EQ(l.parent, "");
}

TEST_F(FolderListingTest, AnEmptyPathStartsAtHome) {
  const char* old = std::getenv("HOME");
  const std::string saved = old ? old : "";
  // HOME points at a fixture folder until restored, so an empty path resolves through it.
  setenv("HOME", (root_ / "arsip").c_str(), 1);
  FolderListing l;
  std::string error;
  EXPECT_TRUE(list_folder("", {}, l, error));
  EXPECT_EQ(l.path, (root_ / "arsip").string());
  setenv("HOME", saved.c_str(), 1);
}

TEST_F(FolderListingTest, MissingFoldersAndFilesAreRefused) {
  FolderListing l;
  for (const fs::path& p : {root_ / "tidak-ada", root_ / "catatan.txt"}) {
    std::string error;
    EXPECT_FALSE(list_folder(p.string(), {}, l, error));
    // A path naming a file fails exactly like a missing one, with the same message.
    EXPECT_EQ(error, "Folder tidak ditemukan: " + p.string());
  }
}

}  // namespace
