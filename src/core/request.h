// One call of a command as the handler sees it, and what every command needs around it.
#pragma once

#include <string>

#include "app_state.h"
#include "command_handler.h"
#include "json_glue.h"
#include "paths.h"
#include "recent_list.h"

namespace tarumesa {

struct Request {
  const Bytes& body;
  const Headers& headers;

  // The body is raw bytes (content type application/octet-stream), not JSON arguments.
  bool raw() const;
  Args args() const { return Args(body); }
  // The raw value of a header; nothing when it is missing.
  const std::string* header(const std::string& name) const;
  // The decoded value of a percent-encoded header argument. A missing header, or one with a
  // character other than tab or printable ASCII, fails with `missing_text`; one that does not
  // decode to UTF-8 fails with "Nama file tidak valid.".
  std::string decoded_header(const std::string& name, const std::string& missing_text) const;
};

struct CommandContext {
  AppState& state;
  fs::path data_dir;
  const std::vector<std::string>& argv;
  RecentList recent;
};

// The system's text for a failed file-system operation, as a command's failure.
[[noreturn]] void fail_with_system_text(const std::error_code& ec);

}  // namespace tarumesa
