// The list of recently opened project files (recent.json in the application data folder).
// Best effort throughout: an unreadable list reads as empty, a failed write changes nothing.
#pragma once

#include <string>
#include <vector>

#include "paths.h"
#include "records.h"

namespace tarumesa {

constexpr std::size_t kRecentLimit = 12;

class RecentList {
 public:
  explicit RecentList(fs::path data_dir) : file_(std::move(data_dir) / "recent.json") {}

  std::vector<Recent> read() const;
  void write(const std::vector<Recent>& items) const;

  // Puts a file just opened or saved at the front, once; untitled projects are not listed.
  void remember(const ProjectInfo& info, std::int64_t now) const;
  // Gives every item naming the same file as `path` the new title.
  void retitle(const std::string& path, const std::string& title) const;
  // Removes every item whose path is exactly `path`.
  void remove(const std::string& path) const;

 private:
  fs::path file_;
};

}  // namespace tarumesa
