/*
 * Keeps recent.json as one JSON list that is read whole and rewritten whole. remember, retitle and
 * remove each read the list, edit it in memory and write it back. write swallows HostError, so a
 * failed write is dropped without notice.
 */
#include "recent_list.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "file_write.h"
#include "host_error.h"
#include "json_glue.h"

namespace tarumesa {

std::vector<Recent> RecentList::read() const {
  std::ifstream in(file_, std::ios::binary);
  // A missing or unopenable file reads as an empty list.
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  return recent_from_json(text);
}

void RecentList::write(const std::vector<Recent>& items) const {
  std::string text = recent_to_json(items);
  try {
    std::error_code ignored;
    // A folder creation error is ignored; the write that follows is what reports the failure.
    fs::create_directories(file_.parent_path(), ignored);
    write_file_replacing(file_, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  } catch (const HostError&) {
  }
}

void RecentList::remember(const ProjectInfo& info, std::int64_t now) const {
  if (info.untitled) return;
  std::vector<Recent> items = read();
  // Drops earlier items for the same file under any spelling, so the file appears once. Example:
  // 12 items without it plus the insert make 13, and the resize drops the oldest.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](const Recent& r) { return same_file(to_path(r.path), to_path(info.path)); }),
              items.end());
  items.insert(items.begin(), Recent{info.path, info.title, now, true});
  if (items.size() > kRecentLimit) items.resize(kRecentLimit);
  write(items);
}

void RecentList::retitle(const std::string& path, const std::string& title) const {
  std::vector<Recent> items = read();
  bool changed = false;
  for (Recent& r : items) {
    // The title is compared first, so same_file runs only on items whose title would change;
    // `changed` avoids a rewrite when nothing differs.
    if (r.title != title && same_file(to_path(r.path), to_path(path))) {
      r.title = title;
      changed = true;
    }
  }
  if (changed) write(items);
}

void RecentList::remove(const std::string& path) const {
  std::vector<Recent> items = read();
  // Exact text comparison, unlike remember and retitle, which compare by file.
  items.erase(std::remove_if(items.begin(), items.end(), [&](const Recent& r) { return r.path == path; }),
              items.end());
  write(items);
}

}  // namespace tarumesa
