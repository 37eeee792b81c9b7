/*
 * Path helpers for the host: resolving a path, telling whether two paths name one file, testing
 * containment, swapping an extension and making the recovery folder. Each function stands alone.
 * Only recovery_folder throws; the others turn a file-system error into false or nothing.
 */
#include "paths.h"

namespace tarumesa {

std::optional<fs::path> canonical_path(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  if (ec) return std::nullopt;
  return c;
}

bool same_file(const fs::path& a, const fs::path& b) {
  // When the system can tell whether the two paths lead to one file, its answer is final;
  // existence and names are consulted only when it cannot tell.
  if (const auto same = sys::same_file_identity(a, b)) return *same;
  std::error_code ec;
  const bool a_exists = fs::exists(a, ec);
  const bool b_exists = fs::exists(b, ec);
  if (a_exists != b_exists) return false;
  // Neither exists (yet): what can be resolved of each, and the rest as written.
  const fs::path wa = fs::weakly_canonical(a, ec);
  // If resolving `a` failed, `ec` is still set, so `b` is kept as written and the next line
  // compares both raw names.
  const fs::path wb = ec ? b : fs::weakly_canonical(b, ec);
  if (ec) return sys::same_path_names(a, b);
  return sys::same_path_names(wa, wb);
}

bool lies_inside(const fs::path& folder, const fs::path& inner) {
  auto f = folder.begin();
  auto i = inner.begin();
  // Both iterators advance together; example: folder "/a/b" and inner "/a/b/c" match on "/", "a"
  // and "b", leaving `i` at "c", so the result is true.
  for (; f != folder.end(); ++f, ++i) {
    if (f->empty()) continue;  // a trailing separator of the folder
    if (i == inner.end() || *f != *i) return false;
  }
  // An equal path is not inside: "/a/b" against "/a/b" ends with `i` at the end and gives false.
  return i != inner.end();
}

bool is_existing_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

fs::path sibling_with_extension(const fs::path& target, const std::string& extension) {
  fs::path result = target;
  // Example: "doc.tm" becomes "doc.tarumesa-tmp" beside it, in the same folder.
  if (result.has_extension()) {
    result.replace_extension(extension);
  } else {
    result += "." + extension;
  }
  return result;
}

fs::path recovery_folder(const fs::path& data_dir) {
  fs::path folder = data_dir / "belum-disimpan";
  fs::create_directories(folder);
  return folder;
}

}  // namespace tarumesa
