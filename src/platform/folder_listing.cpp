/*
 * Builds one folder's listing for the in-page path dialog. The path is made absolute and
 * normalized and must be a directory. Its entries are then read, hidden names are dropped, files
 * are filtered through extension_matches, and folders are sorted before files.
 */
#include "folder_listing.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "file_system.h"

namespace tarumesa::platform {
namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Compares the text after the last dot, lowered, so "Plan.TRM" matches {"trm"}. A name with no
// dot, such as "Makefile", never matches, not even with "*".
bool extension_matches(const std::string& name, const std::vector<std::string>& extensions) {
  if (extensions.empty()) return true;
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = lower(name.substr(dot + 1));
  for (const auto& e : extensions)
    if (e == "*" || lower(e) == ext) return true;
  return false;
}

}  // namespace

bool list_folder(const std::string& path, const std::vector<std::string>& extensions,
                 FolderListing& out, std::string& error) {
  std::string start = path;
  if (start.empty()) {
    start = sys::home_folder();
    if (start.empty()) start = "/";
  }
  std::error_code ec;
  fs::path folder = fs::absolute(sys::path_from_utf8(start), ec).lexically_normal();
  // lexically_normal keeps a trailing separator, which leaves an empty filename, so "/home/u/"
  // becomes "/home/u". The root "/" has no relative part and stays as it is.
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  if (ec || !fs::is_directory(folder, ec)) {
    error = "Folder tidak ditemukan: " + start;
    return false;
  }
  const std::string shown = sys::path_to_utf8(folder);
  out.path = shown;
  out.parent = folder.has_relative_path() ? sys::path_to_utf8(folder.parent_path()) : "";
  out.entries.clear();
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    error = "Folder tidak dapat dibaca: " + shown + ": " + ec.message();
    return false;
  }
  for (const auto& entry : it) {
    const std::string name = sys::path_to_utf8(entry.path().filename());
    if (name.empty() || name[0] == '.') continue;
    std::error_code type_ec;
    // When the type cannot be read, is_folder stays false, so the entry is treated as a file and
    // must pass the extension filter.
    const bool is_folder = entry.is_directory(type_ec);
    if (!is_folder && !extension_matches(name, extensions)) continue;
    out.entries.push_back({name, is_folder});
  }
  std::sort(out.entries.begin(), out.entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    // Within each group, names compare by bytes, so upper-case names sort before lower-case ones.
    if (a.folder != b.folder) return a.folder;
    return a.name < b.name;
  });
  return true;
}

}  // namespace tarumesa::platform
