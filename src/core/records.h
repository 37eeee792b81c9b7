// The plain records that travel over the command interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// One item of a put: no value deletes the entry.
struct EntryChange {
  std::string ns;
  std::string key;
  std::optional<std::string> value;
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
