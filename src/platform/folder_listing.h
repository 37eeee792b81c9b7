// One folder's contents for the in-page path dialog of the serve mode.
#pragma once

#include <string>
#include <vector>

namespace tarumesa::platform {

struct FolderEntry {
  std::string name;
  bool folder = false;
};

struct FolderListing {
  std::string path;    // the folder, absolute and without "." or ".." parts
  std::string parent;  // its parent folder ("" at the root)
  std::vector<FolderEntry> entries;  // folders first, then files; each group by name
};

// Lists `path` (the home folder when empty). Hidden entries (leading dot) are left out; files are
// kept only when their extension matches one of `extensions` (case-insensitively), or all files
// when the list is empty. Returns false and sets `error` to an Indonesian text on failure.
bool list_folder(const std::string& path, const std::vector<std::string>& extensions,
                 FolderListing& out, std::string& error);

}  // namespace tarumesa::platform
