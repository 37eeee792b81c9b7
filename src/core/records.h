// The plain records that travel over the command interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarumesa {

struct ProjectInfo {
  std::string path;
  std::string title;
  bool untitled = false;
  std::int64_t created = 0;
  std::int64_t updated = 0;
  std::string app_version;
  std::int64_t entries = 0;
};

struct Entry {
  std::string ns;
  std::string key;
  std::string value;
};

// One item of a put: no value deletes the entry. It views texts that its maker keeps (a put of
// hundreds of kilobytes goes from the command's arguments to the database without a copy).
struct EntryChange {
  std::string_view ns;
  std::string_view key;
  std::optional<std::string_view> value;
};

using KeyValue = std::pair<std::string, std::string>;

struct Recent {
  std::string path;
  std::string title;
  std::int64_t opened = 0;
  bool exists = false;
};

struct StartupState {
  std::vector<Recent> recent;
  std::vector<ProjectInfo> recovery;
  std::optional<std::string> open_path;
};

}  // namespace tarumesa
