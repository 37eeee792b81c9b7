// The JSON side of the command interface: reading a command's arguments and writing its
// results (records of fixed shape, written directly), and the recent-list file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records.h"

namespace tarumesa {

// A command's named arguments, parsed from a JSON object body. Every reader refuses a missing
// argument or one of the wrong JSON type with the bridge's text, as a HostError.
class Args {
 public:
  explicit Args(const std::vector<std::uint8_t>& body);
  ~Args();
  Args(Args&&) noexcept;

  std::string text(const char* name);
  // A text naming a file: also refuses an embedded NUL character.
  std::string path(const char* name);
  bool boolean(const char* name);
  // `entries` of project_put: objects {ns, key, value} with a text or null value. The changes
  // view the texts of these arguments: they are valid while this object lives.
  std::vector<EntryChange> entry_changes(const char* name);
  // `entries` of project_replace_ns: two-element lists [key, value] of texts.
  std::vector<KeyValue> pairs(const char* name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::string to_json(const ProjectInfo& info);
std::string to_json(const std::vector<Entry>& entries);
std::string to_json(const StartupState& state);

// The recent-list file: a pretty-printed array of {path, title, opened, exists}.
std::string recent_to_json(const std::vector<Recent>& items);
// Nothing usable (not UTF-8, not JSON, not a list of complete records) gives an empty list.
std::vector<Recent> recent_from_json(std::string_view text);

}  // namespace tarumesa
