// File-system questions the host asks about paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "file_system.h"

namespace tarumesa {

namespace fs = std::filesystem;

// Paths travel through the host as UTF-8 text; these are its conversions to and from the
// system's path type (never construct an fs::path from a std::string directly: on Windows that
// reads the text in the local code page).
inline fs::path to_path(const std::string& utf8) { return sys::path_from_utf8(utf8); }
inline std::string path_text(const fs::path& path) { return sys::path_to_utf8(path); }

// The path with every link and "." / ".." resolved, or nothing when that fails
// (for example because the file does not exist).
std::optional<fs::path> canonical_path(const fs::path& p);

// Two existing paths name the same file when the system says they lead to one file (links, other
// spellings and, on Windows, other letter cases included). Two paths of which neither exists are
// compared with what exists of them resolved and the rest by name, as the system compares
// names (on Windows without regard to letter case). An existing and a missing file differ.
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

}  // namespace tarumesa
