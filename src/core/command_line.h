// The program's command line, read in one place: its own switches (for the entry point of every
// system) and the project file named on it (for app_startup and for a start handed over to the
// running instance).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarumesa {

struct LaunchOptions {
  bool serve = false;          // --serve or --serve=PORT
  std::optional<int> port;     // PORT, 0 for any free port
  bool valid = true;           // false: PORT is not a number from 0 to 65535
};

// The message for a command line that is not `valid`.
extern const char* const kInvalidPortMessage;

// `args` is the whole command line, the program's name first.
LaunchOptions read_launch_options(const std::vector<std::string>& args);

// The first argument after the program's name that names an existing file ending in
// ".tarumesa", or an existing file with a project header under any other name; or nothing.
std::optional<std::string> command_line_project(const std::vector<std::string>& args);

// Why the file named on the command line cannot be opened, as the message opening it gives
// (file not found, not a project file, made by a newer version); nothing when it opens or when
// no file is named. The file is `command_line_project`'s, else the first argument that is not a
// switch ("--…").
std::optional<std::string> command_line_problem(const std::vector<std::string>& args);

}  // namespace tarumesa
