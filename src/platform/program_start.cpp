/*
 * Reads the launch options, builds the command handler, then either runs serve mode or hands the
 * program to the caller's window.
 */
#include "program_start.h"

#include <iostream>

#include "command_line.h"
#include "serve.h"

namespace tarumesa::platform {

int start_program(const std::vector<std::string>& args, const std::function<int(Program&)>& open_window) {
  const LaunchOptions options = read_launch_options(args);
  if (!options.valid) {
    std::cerr << kInvalidPortMessage << std::endl;
    return 2;
  }
  const HostConfig config{default_data_dir(), args};
  CommandHandler core(config);
  // Program refers to these locals, so open_window must not keep it past its own return.
  Program program{config, core, AssetArchive::embedded()};
  if (options.serve) return run_serve(core, program.assets, options.port);
  return open_window(program);
}

}  // namespace tarumesa::platform
