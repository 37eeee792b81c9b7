// The program's own command-line switches (a project file to open is read later, by app_startup).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarumesa::platform {

struct LaunchOptions {
  bool serve = false;          // --serve or --serve=PORT
  std::optional<int> port;     // PORT, 0 for any free port
  bool valid = true;           // false: PORT is not a number from 0 to 65535
};

// `args` is the whole command line, the program's name first.
LaunchOptions read_launch_options(const std::vector<std::string>& args);

}  // namespace tarumesa::platform
