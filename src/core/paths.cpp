#include "paths.h"

namespace tarumesa {

std::optional<fs::path> canonical_path(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  if (ec) return std::nullopt;
  return c;
}

bool same_file(const fs::path& a, const fs::path& b) {
  auto ca = canonical_path(a);
  auto cb = canonical_path(b);
  if (ca && cb) return *ca == *cb;
  return a == b;
}

bool lies_inside(const fs::path& folder, const fs::path& inner) {
  auto f = folder.begin();
  auto i = inner.begin();
  for (; f != folder.end(); ++f, ++i) {
    if (f->empty()) continue;  // a trailing separator of the folder
    if (i == inner.end() || *f != *i) return false;
  }
  return i != inner.end();
}

bool is_existing_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

fs::path sibling_with_extension(const fs::path& target, const std::string& extension) {
  fs::path result = target;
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
