// File-system questions the host asks about paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarumesa {

namespace fs = std::filesystem;

// The path with every link and "." / ".." resolved, or nothing when that fails
// (for example because the file does not exist).
std::optional<fs::path> canonical_path(const fs::path& p);

// Two paths name the same file when their canonical forms are equal; when either cannot be
// resolved, the paths are compared component by component as written.
bool same_file(const fs::path& a, const fs::path& b);

// `inner` lies below `folder` (component-wise prefix, at least one component more).
bool lies_inside(const fs::path& folder, const fs::path& inner);

// A regular file after following links (a folder does not count).
bool is_existing_file(const fs::path& p);

// The sibling of `target` whose extension is replaced by `extension` (given without the dot);
// a name without an extension gets a dot and the extension appended.
fs::path sibling_with_extension(const fs::path& target, const std::string& extension);

// The folder of untitled projects inside the application data folder, created when missing.
// Throws fs::filesystem_error.
fs::path recovery_folder(const fs::path& data_dir);

// Writes the parent folder's entry list to disk, so that a rename just done survives a crash.
// Best effort.
void sync_parent_folder(const fs::path& file);

}  // namespace tarumesa
