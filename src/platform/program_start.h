// What the entry point of every system does first: reads the command line, builds the command
// handler and answers serve mode; the system's own window is left to the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets.h"
#include "command_handler.h"

namespace tarumesa::platform {

struct Program {
  const HostConfig& config;
  CommandHandler& core;
  const AssetArchive& assets;
};

// Returns the exit status: 2 for a command line that is not valid (the message on standard
// error), serve mode's own status with --serve, otherwise what `open_window` returns.
int start_program(const std::vector<std::string>& args, const std::function<int(Program&)>& open_window);

}  // namespace tarumesa::platform
